#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Contact;

// A behaviour attached to a game object. Hooks run in this order over a component's life:
// on_create (first time its object is active), on_enable, on_start (once, before its first step
// or frame), then every frame on_physics_step / on_frame / on_late_frame while it is enabled and
// its object is active, on_disable, on_destroy.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    bool started() const { return started_; }
    bool created() const { return created_; }
    // Its destruction has begun: its hooks are running or it is about to be freed.
    bool destroying() const { return destroying_; }

    // The registered type, or null for a type that registered nothing.
    const TypeInfo* type_info() const { return type_; }

    // A relay that must hear its object's collisions whatever its own enabled flag says
    // overrides this; everyone else hears them only while enabled.
    virtual bool hears_collisions_while_disabled() const { return false; }

    // --- lifecycle hooks ---
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_physics_step() {}
    virtual void on_frame() {}
    virtual void on_late_frame() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_overlay_gui() {}
    virtual void on_app_quit() {}
    virtual void on_parent_changed() {}
    // On a copy of a live object, before it wakes: takes over what the original's fields do not
    // hold (progress, timers). `original` has this component's type.
    virtual void take_run_state(const Component& /*original*/) {}

    // --- notifications from physics and drawing ---
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_contact_begin(const Contact& /*contact*/) {}
    virtual void on_contact_stay(const Contact& /*contact*/) {}
    virtual void on_contact_end(const Contact& /*contact*/) {}
    virtual void on_became_visible() {}
    virtual void on_became_invisible() {}

    // False only when the component's class surely keeps Component's empty hook.
    bool overrides(CollisionHook hook) const { return (hooks_ & hook) != 0; }
    bool overrides(FrameHook hook) const { return (hooks_ & hook) != 0; }

    // --- step routines, owned by this component ---
    // Runs the routine at once up to its first wait. It ends with this component, or when its
    // object is deactivated or destroyed; disabling the component alone does not stop it.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // --- calls of registered methods by name, on game time ---
    void invoke(const std::string& method, float delay);
    void invoke_repeating(const std::string& method, float first_delay, float period);
    void cancel_invoke(const std::string& method);
    void cancel_invoke();
    bool is_invoking(const std::string& method) const;
    bool is_invoking() const;
    // Calls a registered method now; false (with a warning) when there is none of that name.
    bool call_method(const std::string& method);
    bool call_method(const std::string& method, const std::string& arg);
    bool call_method(const std::string& method, float arg);

  private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectBuilder;
    template <class T>
    friend struct TypeRegistrar;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enable_called_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool destroying_ = false;
    std::size_t update_slot_ = static_cast<std::size_t>(-1);
    // Made without its class known (unlikely): every hook counts as overridden.
    std::uint16_t hooks_ = std::uint16_t{all_collision_hooks} | std::uint16_t{all_frame_hooks};
};

// The hooks T overrides, found from the type of &T::hook: it names Component only while no
// class between them declares the hook. A hook that cannot be named from here (private or
// overloaded) counts as overridden.
template <class T>
constexpr std::uint16_t hooks_of() {
    using TriggerHook = void (Component::*)(Collider&);
    using ContactHook = void (Component::*)(const Contact&);
    using StepHook = void (Component::*)();
    std::uint16_t hooks = 0;
    if (!requires { requires std::is_same_v<decltype(&T::on_trigger_enter), TriggerHook>; })
        hooks |= trigger_enter_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook>; })
        hooks |= trigger_stay_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_trigger_exit), TriggerHook>; })
        hooks |= trigger_exit_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_contact_begin), ContactHook>; })
        hooks |= contact_begin_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_contact_stay), ContactHook>; })
        hooks |= contact_stay_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_contact_end), ContactHook>; })
        hooks |= contact_end_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_physics_step), StepHook>; })
        hooks |= physics_step_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_frame), StepHook>; })
        hooks |= frame_hook;
    if (!requires { requires std::is_same_v<decltype(&T::on_late_frame), StepHook>; })
        hooks |= late_frame_hook;
    return hooks;
}

}  // namespace engine
