/*
 * Implements the object tree: ownership, activity, components, searches, copying and destruction.
 * A parent or a scene owns each linked object through a unique_ptr, and moving an object means
 * taking that pointer out and adding it elsewhere. Activity flags are refreshed over a whole
 * subtree before activation or deactivation hooks run. Copies are assembled while the engine's
 * build count is raised, which holds hooks back, and are woken together at the end. Hooks may
 * destroy or change objects, so loops that call them work on lists of Refs and check again after
 * each call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

std::unique_ptr<GameObject> GameObject::make(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// No hooks are called here; destroy_now runs on_disable and on_destroy before it frees a tree.
// Components are freed last added first.
GameObject::~GameObject() {
    // Children and components go first, so their destructors still see a whole parent.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
    auto owned = make(name);
    GameObject* g = owned.get();
    if (parent) {
        g->parent_ = parent;
        // Copied by hand because no activation pass follows; the new object has no components to
        // wake.
        g->active_in_hierarchy_ = parent->active_in_hierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        Engine::current().scenes().active().add_root(std::move(owned));
    }
    return g;
}

// Out-of-range layers are clamped: 40 becomes 31 and -1 becomes 0.
void GameObject::set_layer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

// Only the root's scene_ counts, so the walk goes to the top; null means the tree is in no scene.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Returns a separate list, so callers can loop over it while hooks add or remove children.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Also gives 0 for an object with neither parent nor scene.
std::size_t GameObject::sibling_index() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        for (std::size_t i = 0; i < scene_->roots_.size(); ++i)
            if (scene_->roots_[i].get() == this) return i;
    }
    return 0;
}

// Takes the path one name at a time: "Arm/Hand" finds the child "Arm", then "Hand" below it. The
// first child with a matching name is taken and there is no going back, so a second "Arm" is not
// tried. Inactive children count, and an empty path returns this object.
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : g->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        g = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(g);
}

// Starts at the root's name and leaves out the scene.
std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// --- activity ---

void GameObject::refresh_active_in_hierarchy(bool parent_active) {
    active_in_hierarchy_ = parent_active && active_self_;
    for (auto& c : children_) c->refresh_active_in_hierarchy(active_in_hierarchy_);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    // The hooks depend on the effective state, not on the object's own flag: under an inactive
    // parent, active_self_ changes but no hook runs.
    bool was = active_in_hierarchy_;
    active_self_ = active;
    bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
    refresh_active_in_hierarchy(parent_active);
    // During a build only the flags change; build_copy wakes the finished tree.
    if (Engine::current().building()) return;
    if (!was && active_in_hierarchy_)
        propagate_activation();
    else if (was && !active_in_hierarchy_)
        propagate_deactivation();
}

// Runs on_create once in a component's life, then on_enable if it is enabled and not already told
// so. Flags are set before each hook, so a nested call cannot run the same hook twice.
void GameObject::activate_component(Component& c) {
    if (c.destroying_ || !active_in_hierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        c.on_create();
        // on_create may have destroyed the component or deactivated the object, in which case
        // on_enable must not follow.
        if (c.destroying_ || !active_in_hierarchy_) return;
    }
    if (c.enabled_ && !c.enable_called_) {
        c.enable_called_ = true;
        c.on_enable();
        if (!c.started_) Engine::current().queue_start(c);
    }
}

void GameObject::propagate_activation() {
    if (!active_in_hierarchy_ || destroying_) return;
    // Hooks can free this very object. The Ref detects that, and being tested first it stops the
    // loop before any member is read.
    Ref<GameObject> self(this);
    std::vector<Ref<Component>> comps;
    // Components that a hook adds are missing from this list, but attach has already activated
    // them.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (!self || !active_in_hierarchy_) return;
        if (Component* c = r.get()) activate_component(*c);
    }
    for (GameObject* ch : children()) {
        Ref<GameObject> child(ch);
        if (!self || !active_in_hierarchy_) return;
        // A child switched off by its own flag stays asleep along with everything below it.
        if (child && child->active_self_) child->propagate_activation();
    }
}

void GameObject::propagate_deactivation() {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        // Called even for components whose on_enable never ran; on_disable follows only as the
        // partner of an earlier on_enable.
        Engine::current().scheduler().stop_all(*c);
        if (c->enable_called_) {
            c->enable_called_ = false;
            c->on_disable();
        }
    }
    for (GameObject* ch : children()) {
        Ref<GameObject> child(ch);
        if (child && child->active_self_) child->propagate_deactivation();
    }
}

// --- hierarchy ---

std::unique_ptr<GameObject> GameObject::take_child(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == child) {
            // The pointer is moved out before the erase, which would otherwise free the child.
            auto owned = std::move(*it);
            children_.erase(it);
            return owned;
        }
    return nullptr;
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    // Walks up from the new parent; meeting this object there would mean a cycle in which the tree
    // owned itself.
    for (GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) {
            Log::warning("Cannot make \"" + name_ + "\" a child of its own descendant");
            return;
        }
    // Must be read before the move, since world values depend on the old parent.
    Vec3 world_pos = transform_.position();
    float world_rot = transform_.rotation();
    Vec3 world_scale = transform_.lossy_scale();

    std::unique_ptr<GameObject> owned;
    Scene* old_scene = scene();
    if (parent_)
        owned = parent_->take_child(this);
    else if (scene_)
        owned = scene_->take_root(this);
    if (!owned) return;

    bool was_active = active_in_hierarchy_;
    parent_ = new_parent;
    // Only roots carry a scene, so a former root has to lose it when it becomes a child.
    scene_ = nullptr;
    if (new_parent) {
        new_parent->children_.push_back(std::move(owned));
    } else {
        // Unparenting keeps the object in its own scene; the active scene is used only if it had
        // none.
        Scene* target = old_scene ? old_scene : &Engine::current().scenes().active();
        target->add_root(std::move(owned));
    }

    if (keep_world) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
        Vec3 parent_scale = new_parent ? new_parent->transform_.lossy_scale() : Vec3{1, 1, 1};
        // Turns a world scale into a local one: 6 under a parent scaled by 2 gives 3. Under a
        // scale of nearly zero the world value is kept, to avoid dividing by zero.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        transform_.set_local_scale({div(world_scale.x, parent_scale.x),
                                    div(world_scale.y, parent_scale.y),
                                    transform_.local_scale().z});
    } else {
        // Local values stay as they are, so the world pose now follows the new parent.
        transform_.touch();
    }

    refresh_active_in_hierarchy(new_parent ? new_parent->active_in_hierarchy_ : true);
    // Flags are already up to date here, while activation hooks are still to come. Components of
    // descendants are not told.
    for (Component* c : components()) c->on_parent_changed();
    if (!was_active && active_in_hierarchy_)
        propagate_activation();
    else if (was_active && !active_in_hierarchy_)
        propagate_deactivation();
}

void GameObject::keep_across_scenes() {
    Engine& e = Engine::current();
    // The whole tree moves, because only roots belong to a scene; calling this on a child takes
    // its root and siblings along.
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& keep = e.scenes().persistent();
    if (root->scene_ == &keep) return;
    if (root->scene_) {
        auto owned = root->scene_->take_root(root);
        keep.add_root(std::move(owned));
    }
}

// --- components ---

Component* GameObject::add_component(const std::string& type_name) {
    const TypeInfo* info = TypeRegistry::instance().find(type_name);
    // A registered type may have no make function, and then it cannot be added by name.
    if (!info || !info->make) {
        Log::error("Unknown component type \"" + type_name + "\"");
        return nullptr;
    }
    return attach(info->make());
}

// Owner and type are set before on_create can run. type_ is null for an unregistered class, which
// is why users of type_info() test it. During a build the component joins the frame loop but is
// not activated yet.
Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->type_ = TypeRegistry::instance().find(typeid(*c));
    components_.push_back(std::move(component));
    Engine& e = Engine::current();
    e.register_component(*c);
    if (!e.building()) activate_component(*c);
    return c;
}

// Leaves out components whose destruction has begun, though they still sit in components_.
std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_)
        if (!c->destroying_) out.push_back(c.get());
    return out;
}

void GameObject::remove_component(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            // Out of the vector first, so the destructor runs when components_ no longer lists it.
            auto owned = std::move(*it);
            components_.erase(it);
            return;  // destroyed here, as `owned` leaves scope
        }
}

// --- searches ---

GameObject* GameObject::find(std::string_view name_or_path) {
    // With a slash, the first name must be a root and the rest is followed by find_child; if that
    // fails or ends at an inactive object, the next matching root is tried. Without one, objects
    // at any depth are compared by name.
    std::size_t slash = name_or_path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = name_or_path.substr(0, slash);
        for (Scene* s : Scene::loaded())
            for (GameObject* r : s->roots())
                if (r->name_ == first)
                    if (GameObject* g = r->find_child(name_or_path.substr(slash + 1));
                        g && g->active_in_hierarchy_)
                        return g;
        return nullptr;
    }
    GameObject* found = nullptr;
    for_each_object([&](GameObject& g) {
        // The visit cannot be stopped early, so testing found keeps the first match.
        if (!found && g.active_in_hierarchy_ && g.name_ == name_or_path) found = &g;
    });
    return found;
}

void GameObject::for_each_object(const std::function<void(GameObject&)>& f) {
    for (Scene* s : Scene::loaded()) s->for_each_object(f);
}

GameObject* GameObject::find_with_tag(std::string_view tag) {
    GameObject* found = nullptr;
    for_each_object([&](GameObject& g) {
        if (!found && g.active_in_hierarchy_ && g.tag_ == tag) found = &g;
    });
    return found;
}

// --- making copies ---

GameObject* GameObject::build_copy(const nlohmann::json& description, const std::string& file,
                                   GameObject* parent, std::vector<Ref<GameObject>> ext,
                                   std::vector<Ref<Component>> ext_c,
                                   const std::function<void(GameObject&)>& place) {
    Engine& e = Engine::current();
    // While the count is raised, attach and set_active run no activation hooks.
    e.begin_build();
    ObjectBuilder builder(file, nullptr);
    builder.set_external(std::move(ext), std::move(ext_c));
    std::unique_ptr<GameObject> owned = builder.build(description);
    GameObject* g = owned.get();
    if (g) {
        if (parent) {
            g->parent_ = parent;
            parent->children_.push_back(std::move(owned));
        } else {
            e.scenes().active().add_root(std::move(owned));
        }
        // Fields go in after the tree is linked and before place, so the name and pose set by
        // place have the last word.
        builder.apply_fields();
        // Placed before waking, so creation hooks see the final pose.
        if (place) place(*g);
    }
    // Lowered before waking, so components that hooks add are activated at once. A failed build
    // also passes here, which keeps the count balanced.
    e.end_build();
    builder.report();
    if (!g) return nullptr;
    g->refresh_active_in_hierarchy(parent ? parent->active_in_hierarchy_ : true);
    g->propagate_activation();
    return g;
}

GameObject* GameObject::instantiate(const Template& tmpl, GameObject* parent) {
    return build_copy(tmpl.data(), tmpl.file(), parent, {}, {}, {});
}

GameObject* GameObject::instantiate(const Template& tmpl, Vec3 position, float rotation,
                                    GameObject* parent) {
    return build_copy(tmpl.data(), tmpl.file(), parent, {}, {}, [&](GameObject& g) {
        g.transform_.set_position(position);
        g.transform_.set_rotation(rotation);
    });
}

GameObject* GameObject::instantiate(const GameObject& original, GameObject* parent) {
    // Passes the original's position and rotation, so the copy appears where the original is, even
    // under another parent.
    return instantiate(original, original.transform().position(), original.transform().rotation(),
                       parent);
}

// The copy was built from the original's description, so both trees hold the same children and
// the same copyable components in the same order.
static void take_run_state(GameObject& copy, const GameObject& original) {
    std::vector<Component*> mine = copy.components();
    std::size_t next = 0;
    for (Component* c : original.components()) {
        // Types without make are absent from the copy, so next must not advance for them: original
        // A, X, B with X unmakeable pairs with copy A, B as 0 and 1.
        if (!c->type_info() || !c->type_info()->make) continue;
        if (next < mine.size() && mine[next]->type_info() == c->type_info())
            mine[next]->take_run_state(*c);
        ++next;
    }
    std::vector<GameObject*> kids = copy.children(), original_kids = original.children();
    for (std::size_t i = 0; i < kids.size() && i < original_kids.size(); ++i)
        take_run_state(*kids[i], *original_kids[i]);
}

GameObject* GameObject::instantiate(const GameObject& original, Vec3 position, float rotation,
                                    GameObject* parent) {
    std::vector<Ref<GameObject>> ext;
    std::vector<Ref<Component>> ext_c;
    // Fills ext and ext_c, which build_copy hands on to the builder.
    nlohmann::json description = ObjectBuilder::describe(original, ext, ext_c);
    return build_copy(
        description, "copy of " + original.path(), parent, std::move(ext), std::move(ext_c),
        [&](GameObject& g) {
            g.name_ = original.name_ + "(Clone)";
            g.transform_.set_position(position);
            g.transform_.set_rotation(rotation);
            // The copy keeps the original's world scale in x and y: 2 under a parent scaled by 4
            // becomes a local 0.5. z keeps the local value.
            Vec3 ls = original.transform_.lossy_scale();
            Vec3 ps = parent ? parent->transform_.lossy_scale() : Vec3{1, 1, 1};
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            g.transform_.set_local_scale(
                {div(ls.x, ps.x), div(ls.y, ps.y), original.transform_.local_scale().z});
            // Comes after the fields are applied and before any hook of the copy runs.
            take_run_state(g, original);
        });
}

// --- destruction ---

void GameObject::destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        Engine::current().scheduler().destroy_later(*object, delay);
        return;
    }
    // Repeated requests queue the object once. It stays usable until the queue is flushed.
    if (object->destroy_pending_ || object->destroying_) return;
    object->destroy_pending_ = true;
    Engine::current().queue_destroy(*object);
}

void GameObject::destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0) {
        Engine::current().scheduler().destroy_later(*component, delay);
        return;
    }
    Engine::current().queue_destroy(*component);
}

void GameObject::run_destroy_hooks() {
    // Marked before the hooks, so a nested destroy_now returns at once and propagate_activation
    // does nothing. Children's hooks run before the object's own.
    destroying_ = true;
    for (auto& ch : children_) ch->run_destroy_hooks();
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) run_component_destroy_hooks(*c);
}

void GameObject::run_component_destroy_hooks(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.enable_called_) {
        c.enable_called_ = false;
        c.on_disable();
    }
    // A component that was never active had no on_create and so gets no on_destroy.
    if (c.created_) c.on_destroy();
}

void GameObject::destroy_now(GameObject* object) {
    if (!object || object->destroying_) return;
    // Hooks run while the tree is still linked, so they can reach parent, scene and siblings.
    object->run_destroy_hooks();
    std::unique_ptr<GameObject> owned;
    if (object->parent_)
        owned = object->parent_->take_child(object);
    else if (object->scene_)
        owned = object->scene_->take_root(object);
    // `owned` leaves scope here: the subtree is freed and every Ref to it reads null.
}

void GameObject::destroy_now(Component* c) {
    if (!c || c->destroying_) return;
    run_component_destroy_hooks(*c);
    // Frees the component, so c must not be used afterwards.
    c->owner_->remove_component(c);
}

}  // namespace engine
