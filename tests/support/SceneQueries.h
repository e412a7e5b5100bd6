#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace test_support {

// How many objects of that name exist in every loaded scene, active or not.
inline std::size_t count_named(const std::string& name) {
    std::size_t n = 0;
    engine::GameObject::for_each_object([&](engine::GameObject& g) { n += g.name() == name; });
    return n;
}

}  // namespace test_support
