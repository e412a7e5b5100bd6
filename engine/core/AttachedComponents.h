#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

// Every component of type T attached in an engine, in creation order, enabled or not. The list
// is found again only when components come or go: walking and casting every component each time
// it is asked for grows with the scene and shows in every frame.
template <class T>
class AttachedComponents {
  public:
    const std::vector<T*>& in(Engine& engine) {
        if (!built_ || generation_ != engine.component_generation()) {
            list_.clear();
            engine.for_each_live_component([&](Component& c) {
                if (auto* t = dynamic_cast<T*>(&c)) list_.push_back(t);
            });
            generation_ = engine.component_generation();
            built_ = true;
        }
        return list_;
    }

  private:
    std::vector<T*> list_;
    std::uint64_t generation_ = 0;
    bool built_ = false;
};

}  // namespace engine
