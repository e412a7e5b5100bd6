#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;
class Template;

// A node of the scene: name, tag, layer, active flag, a transform and components. Children and
// components are owned; everything else holds a Ref.
class GameObject : public Object {
  public:
    // Makes an empty active object under `parent`, or at the root of the active scene.
    static GameObject* create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Re-parents; with keep_world the world position, rotation and scale are kept. Null moves
    // the object to the root of its scene.
    void set_parent(GameObject* parent, bool keep_world = true);
    std::vector<GameObject*> children() const;  // a snapshot, safe to re-parent while looping
    std::size_t child_count() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    std::size_t sibling_index() const;
    // A direct child by exact name, or a path of names separated by '/'.
    GameObject* find_child(std::string_view path) const;
    // "Root/Child/Grandchild" from the scene root.
    std::string path() const;
    Scene* scene() const;

    // --- components ---
    template <class T>
    T* add_component() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        component->Component::hooks_ = hooks_of<T>();
        return static_cast<T*>(attach(std::move(component)));
    }
    // By registered type name; null with an error when the type is unknown.
    Component* add_component(const std::string& type_name);
    Component* attach(std::unique_ptr<Component> component);

    std::vector<Component*> components() const;
    // The components without copying the list, those being destroyed included (they are not
    // is_active_and_enabled); for code that visits every object often.
    std::size_t component_count() const { return components_.size(); }
    Component* component_at(std::size_t index) const { return components_[index].get(); }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_or_add_component() {
        if (T* t = get_component<T>()) return t;
        return add_component<T>();
    }
    // Self first, then children depth-first; inactive objects only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->get_component<T>()) return t;
        return nullptr;
    }

    // --- searches over every loaded scene (the persistent one included) ---
    static GameObject* find(std::string_view name_or_path);  // active objects only
    static GameObject* find_with_tag(std::string_view tag);
    template <class T>
    static T* find_first_of_type(bool include_inactive = false) {
        T* found = nullptr;
        for_each_object([&](GameObject& g) {
            if (found || (!include_inactive && !g.active_in_hierarchy_)) return;
            found = g.get_component<T>();
        });
        return found;
    }
    template <class T>
    static std::vector<T*> find_all_of_type(bool include_inactive = false) {
        std::vector<T*> out;
        for_each_object([&](GameObject& g) {
            if (!include_inactive && !g.active_in_hierarchy_) return;
            for (T* t : g.get_components<T>()) out.push_back(t);
        });
        return out;
    }
    static void for_each_object(const std::function<void(GameObject&)>& f);

    // --- making and destroying ---
    // A deep copy of a template or of a live object; creation and enable hooks run inside.
    static GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);
    static GameObject* instantiate(const Template& tmpl, Vec3 position, float rotation,
                                   GameObject* parent = nullptr);
    static GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* instantiate(const GameObject& original, Vec3 position, float rotation,
                                   GameObject* parent = nullptr);

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void destroy(GameObject* object, float delay = 0);
    static void destroy(Component* component, float delay = 0);
    static void destroy_now(GameObject* object);
    static void destroy_now(Component* component);
    bool destroying() const { return destroying_ || destroy_pending_; }

    // Moves this root object (with its subtree) to the scene that survives scene changes.
    void keep_across_scenes();

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class ObjectBuilder;
    friend class SceneManager;

    explicit GameObject(std::string name);
    static std::unique_ptr<GameObject> make(std::string name);
    static GameObject* build_copy(const nlohmann::json& description, const std::string& file,
                                  GameObject* parent, std::vector<Ref<GameObject>> ext,
                                  std::vector<Ref<Component>> ext_c,
                                  const std::function<void(GameObject&)>& place);

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (T* t : get_components<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->collect_in_children<T>(out, include_inactive);
    }

    void activate_component(Component& c);
    void propagate_activation();
    void propagate_deactivation();
    void refresh_active_in_hierarchy(bool parent_active);
    std::unique_ptr<GameObject> take_child(GameObject* child);
    void run_destroy_hooks();
    static void run_component_destroy_hooks(Component& c);
    void remove_component(Component* c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroying_ = false;
    bool destroy_pending_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
