#pragma once

#include <utility>

#include "engine/core/HandlerList.h"

namespace dinosea {

// The engine's owner-safe handler list under the names the game's scripts use: handlers run in
// the order added, one whose owner is destroyed is skipped and dropped, and one added while the
// event is raised first runs on the next raise.
template <class... Args>
class MulticastEvent : public engine::HandlerList<Args...> {
  public:
    using typename engine::HandlerList<Args...>::Handler;
    using typename engine::HandlerList<Args...>::Token;

    Token Add(const engine::Object* owner, Handler handler) {
        return this->add(owner, std::move(handler));
    }
    Token Add(Handler handler) { return this->add(nullptr, std::move(handler)); }
    void Remove(Token token) { this->remove(token); }
    void Raise(Args... args) { this->raise(args...); }
    bool Empty() const { return this->empty(); }
    std::size_t Count() const { return this->size(); }
};

}  // namespace dinosea
