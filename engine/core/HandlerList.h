#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Handlers called in the order they were added. One added with an owner is skipped, and
// dropped, once that owner has been destroyed, so a script can subscribe without ever
// unsubscribing. A handler added while the list is being raised first runs on the next raise.
template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;

    void add(const Object* owner, Handler handler) {
        entries_.push_back(
            {Ref<Object>(const_cast<Object*>(owner)), owner != nullptr, std::move(handler)});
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
        for (const Entry& e : snapshot)
            if (!e.owned || e.owner) e.handler(args...);
    }

  private:
    struct Entry {
        Ref<Object> owner;
        bool owned;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
