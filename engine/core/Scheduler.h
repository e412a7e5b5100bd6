/*
 * Callers hand in work through start, invoke and destroy_later. Apart from a routine's first
 * stretch, which start runs at once, that work waits until the frame loop calls one of the three
 * run functions.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// Runs step routines, named delayed and repeating calls, and timed destruction, all on game
// time. Work whose owner has died is dropped silently.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    // Returns an empty handle if the routine is not valid or the owner's object is inactive or
    // being destroyed.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stop_all(const Component& owner);
    // Leaves out routines that are stopped but not yet removed from the list.
    std::size_t routine_count() const;

    void invoke(Component& target, const std::string& method, float delay, float period);
    void cancel(const Component& target, const std::string& method);
    void cancel_all(const Component& target);
    bool is_invoking(const Component& target, const std::string& method) const;
    bool is_invoking(const Component& target) const;

    void destroy_later(GameObject& object, float delay);
    void destroy_later(Component& component, float delay);

    // Frame loop entry points.
    void run_physics_step_waits();
    void run_frame();  // due named calls, timed destruction, then routines
    void run_end_of_frame();

  private:
    struct NamedCall {
        Ref<Component> target;
        std::string method;
        double due;
        // Zero also means once, since only a period above zero repeats.
        float period;  // < 0: once
        // Identifies the call during a pass and decides the order between equal due times.
        std::uint64_t seq;
        std::uint64_t set_frame;
        bool cancelled = false;
    };
    // destroy_later fills one of the two references and leaves the other empty.
    struct TimedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    void resume(const std::shared_ptr<RoutineState>& s);
    bool owner_gone(const RoutineState& s) const;
    void kill(RoutineState& s);
    bool wait_satisfied(const RoutineState& s, WaitKind phase) const;
    void resume_phase(WaitKind phase);
    void prune();

    Engine& engine_;
    // Shared, so that a pass can keep a state alive while handles only watch it.
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<NamedCall> calls_;
    std::vector<TimedDestroy> destroys_;
    std::uint64_t call_seq_ = 0;
};

}  // namespace engine
