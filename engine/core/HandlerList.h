#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Handlers called in the order they were added. One added with an owner is skipped, and
// dropped, once that owner has been destroyed, so a script can subscribe without ever
// unsubscribing; the token `add` returns removes a handler by hand. A handler added while the
// list is being raised first runs on the next raise; one removed by its token then is not called.
template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token add(const Object* owner, Handler handler) {
        entries_.push_back({Ref<Object>(const_cast<Object*>(owner)), owner != nullptr,
                            std::move(handler), next_token_});
        return next_token_++;
    }
    void remove(Token token) {
        if (std::erase_if(entries_, [token](const Entry& e) { return e.token == token; }))
            ++removals_;
    }
    HandlerList& operator+=(Handler handler) {
        add(nullptr, std::move(handler));
        return *this;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void raise(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
        auto snapshot = entries_;
        std::uint64_t removals = removals_;
        for (const Entry& e : snapshot)
            if ((!e.owned || e.owner) && (removals == removals_ || still_added(e.token)))
                e.handler(args...);
    }

  private:
    struct Entry {
        Ref<Object> owner;
        bool owned;
        Handler handler;
        Token token;
    };
    bool still_added(Token token) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [token](const Entry& e) { return e.token == token; });
    }
    std::vector<Entry> entries_;
    Token next_token_ = 1;
    std::uint64_t removals_ = 0;
};

}  // namespace engine
