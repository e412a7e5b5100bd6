#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace dinosea {

// A list of handlers called in the order they were added. A handler added with an owner is
// skipped, and dropped, once that owner has been destroyed, so scripts can subscribe and never
// unsubscribe. A handler added while the event is being raised first runs on the next raise.
template <class... Args>
class MulticastEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(const engine::Object* owner, Handler handler) {
        entries_.push_back({engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)),
                            owner != nullptr, std::move(handler)});
    }
    MulticastEvent& operator+=(Handler handler) {
        Add(nullptr, std::move(handler));
        return *this;
    }
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
        auto snapshot = entries_;
        for (const Entry& e : snapshot)
            if (!e.owned || e.owner) e.handler(args...);
    }

  private:
    struct Entry {
        engine::Ref<engine::Object> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace dinosea
