#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace test_support {

// How many objects of that name exist in every loaded scene, active or not.
inline std::size_t count_named(const std::string& name) {
    std::size_t n = 0;
    engine::GameObject::for_each_object([&](engine::GameObject& g) { n += g.name() == name; });
    return n;
}

// An object of the active scene by path from its root ("Root/Child"), active or not; null if none.
inline engine::GameObject* object_at(const std::string& path) {
    auto slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (engine::GameObject* r : engine::Engine::current().scenes().active().roots())
        if (r->name() == root)
            return slash == std::string::npos ? r : r->find_child(path.substr(slash + 1));
    return nullptr;
}

}  // namespace test_support
