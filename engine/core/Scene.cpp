/*
 * Owns the root objects of a scene and hands out plain pointers to them. A root enters through
 * add_root, which ties it to this scene, and leaves through take_root, which passes ownership to
 * the caller, or through destroy_all, which runs destroy hooks before it frees the objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

Scene::~Scene() {
    roots_.clear();
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::find_root(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void Scene::push_children(const GameObject& g, std::vector<GameObject*>& stack) {
    // Pushed last child first, so that for_each_object pops the first child first and visits
    // siblings in their stored order.
    for (auto it = g.children_.rbegin(); it != g.children_.rend(); ++it) stack.push_back(it->get());
}

void Scene::add_root(std::unique_ptr<GameObject> g) {
    g->parent_ = nullptr;
    g->scene_ = this;
    roots_.push_back(std::move(g));
}

std::unique_ptr<GameObject> Scene::take_root(GameObject* g) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == g) {
            // Moved out before the erase, which would otherwise destroy the object along with its
            // slot.
            auto owned = std::move(*it);
            roots_.erase(it);
            owned->scene_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Scene::destroy_all() {
    // Walks a copy of the pointers, since a destroy hook may change roots_ during the loop.
    for (GameObject* r : roots()) {
        Ref<GameObject> ref(r);
        if (ref && !r->destroying_) r->run_destroy_hooks();
    }
    roots_.clear();
}

std::vector<Scene*> Scene::loaded() {
    Engine* e = Engine::current_or_null();
    if (!e) return {};
    return {&e->scenes().active(), &e->scenes().persistent()};
}

}  // namespace engine
