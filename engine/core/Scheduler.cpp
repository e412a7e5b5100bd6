/*
 * Keeps lists of routines, named calls and timed destructions, and works through them when the
 * frame loop calls in. run_frame takes due calls first, then destructions, then waiting routines;
 * waits for a physics step or the end of the frame have their own entry points. Objects are held
 * by Ref, so entries whose object has died are dropped. The code run from here can call back into
 * the scheduler, which is why the passes use copies, indexes or sequence numbers instead of live
 * iterators.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& s : routines_) s->stopped = true;
    routines_.clear();
}

// --- routines ---

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.game_object().active_in_hierarchy() || owner.game_object().destroying()) {
        Log::warning("A routine cannot start on \"" + owner.name() + "\": its object is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    // The state takes over the coroutine from the routine, so from here on kill or resume has to
    // destroy it.
    state->handle = routine.release();
    state->handle.promise().state = state.get();
    state->owner = Ref<Component>(&owner);
    // Listed before the first resume, so that a stop_all made by the routine's own first stretch
    // finds it.
    routines_.push_back(state);
    resume(state);
    return RoutineHandle(state);
}

// A coroutine may only be destroyed while it is suspended. One that stops itself, directly or by
// way of its owner, is therefore just marked here, and resume destroys it once it gives back
// control.
void Scheduler::kill(RoutineState& s) {
    s.stopped = true;
    if (!s.running && s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
        s.done = true;
    }
}

void Scheduler::stop(const RoutineHandle& handle) {
    // The handle does not keep the state alive, so stopping a routine that is already gone does
    // nothing.
    if (auto s = handle.state().lock()) kill(*s);
}

void Scheduler::stop_all(const Component& owner) {
    // By index: ending a routine may start another (the list grows, nothing leaves it before the
    // next prune), and a copy of the whole list for every component destroyed made tearing down
    // a big scene quadratic.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // The reference stays valid when the list grows, because each state is allocated on its
        // own and the list holds only pointers.
        RoutineState& s = *routines_[i];
        if (s.owner.get() == &owner && !s.done) kill(s);
    }
}

std::size_t Scheduler::routine_count() const {
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& s) { return !s->done && !s->stopped; }));
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    s->running = true;
    // Cleared so that the wait just met cannot be taken for a new one.
    s->wait = WaitKind::None;
    s->handle.resume();
    s->running = false;
    // The routine either ran to its end or was stopped while running; kill left the second case to
    // this place.
    if (s->handle.done() || s->stopped) {
        s->handle.destroy();
        s->handle = nullptr;
        s->done = true;
    }
}

// An inactive object counts as gone, so a routine whose owner is found inactive in any phase is
// ended, not paused.
bool Scheduler::owner_gone(const RoutineState& s) const {
    Component* c = s.owner.get();
    return !c || c->game_object().destroying() || !c->game_object().active_in_hierarchy();
}

// WaitKind::None as the phase stands for the ordinary frame pass, which handles the kinds listed
// in the switch.
bool Scheduler::wait_satisfied(const RoutineState& s, WaitKind phase) const {
    const TimeState& t = engine_.time();
    if (phase == WaitKind::PhysicsStep)
        return s.wait == WaitKind::PhysicsStep && s.set_step < t.physics_steps;
    if (phase == WaitKind::EndOfFrame) return s.wait == WaitKind::EndOfFrame;
    // Frame phase: nothing that waited this frame resumes before the next one.
    if (s.set_frame >= t.frame) return false;
    switch (s.wait) {
        case WaitKind::Seconds:
            // The small margin absorbs rounding in double sums: a wake time of 0.1 + 0.2 lies
            // slightly above 0.3 and is still met by a clock at 0.3.
            return t.time + 1e-9 >= s.wake_time;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Condition:
            // An empty condition counts as met, like a vanished routine or a missing operation
            // below, so that the waiting routine does not hang.
            return !s.condition || s.condition();
        case WaitKind::Routine: {
            auto other = s.awaited.lock();
            return !other || other->done;
        }
        case WaitKind::Operation:
            return !s.operation || s.operation->done();
        default:
            return false;
    }
}

void Scheduler::resume_phase(WaitKind phase) {
    // The copy keeps the states alive and the loop valid while routines start others. Those new
    // ones are not in the copy and get their first check in a later phase.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->done || s->stopped) continue;
        if (owner_gone(*s)) {
            kill(*s);
            continue;
        }
        if (wait_satisfied(*s, phase)) resume(s);
    }
    prune();
}

void Scheduler::prune() {
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

void Scheduler::run_physics_step_waits() {
    resume_phase(WaitKind::PhysicsStep);
}
void Scheduler::run_end_of_frame() {
    resume_phase(WaitKind::EndOfFrame);
}

// --- named calls ---

void Scheduler::invoke(Component& target, const std::string& method, float delay, float period) {
    const TimeState& t = engine_.time();
    double now = t.in_physics_step ? t.physics_time : t.time;
    // A negative delay counts as zero. The frame number stored last makes run_frame hold back even
    // a zero delay until the next frame.
    calls_.push_back({Ref<Component>(&target), method, now + std::max(0.0f, delay), period,
                      call_seq_++, t.frame});
}

void Scheduler::cancel(const Component& target, const std::string& method) {
    // Only marked, not erased, so a method can cancel calls while run_frame is still going through
    // the list.
    for (auto& c : calls_)
        if (c.target.get() == &target && c.method == method) c.cancelled = true;
}

void Scheduler::cancel_all(const Component& target) {
    for (auto& c : calls_)
        if (c.target.get() == &target) c.cancelled = true;
}

bool Scheduler::is_invoking(const Component& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const NamedCall& c) {
        return !c.cancelled && c.target.get() == &target && c.method == method;
    });
}

bool Scheduler::is_invoking(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const NamedCall& c) {
        return !c.cancelled && c.target.get() == &target;
    });
}

void Scheduler::destroy_later(GameObject& object, float delay) {
    destroys_.push_back({Ref<GameObject>(&object), {}, engine_.time().time + delay});
}

void Scheduler::destroy_later(Component& component, float delay) {
    destroys_.push_back({{}, Ref<Component>(&component), engine_.time().time + delay});
}

void Scheduler::run_frame() {
    const TimeState& t = engine_.time();
    std::erase_if(calls_, [](const NamedCall& c) { return c.cancelled || !c.target; });

    // Due calls in order of due time; calls made during this pass wait for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].set_frame < t.frame && calls_[i].due <= t.time + 1e-9) due.push_back(i);
    // Calls with the same due time run in the order in which they were made.
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].seq < calls_[b].seq;
    });
    // Sequence numbers still identify the calls after a called method has made the list grow and
    // move.
    std::vector<std::uint64_t> due_seqs;
    for (std::size_t i : due) due_seqs.push_back(calls_[i].seq);
    for (std::uint64_t seq : due_seqs) {
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [seq](const NamedCall& c) { return c.seq == seq; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* target = it->target.get();
        if (!target) {
            it->cancelled = true;
            continue;
        }
        std::string method = it->method;
        // The next due time counts from the last due time, not from now, so repeats do not drift:
        // a call due at 1.0 with period 0.5 that runs at 1.02 is next due at 1.5. This is settled
        // before the method runs, so that the method can cancel its own repeat.
        if (it->period > 0)
            it->due += it->period;
        else
            it->cancelled = true;
        // `it` may be invalidated by calls made inside the method.
        if (!target->call_method(method)) {
            // A false result ends the call for good, so a repeating one is not tried again each
            // period.
            auto again = std::find_if(calls_.begin(), calls_.end(),
                                      [seq](const NamedCall& c) { return c.seq == seq; });
            if (again != calls_.end()) again->cancelled = true;
        }
    }
    std::erase_if(calls_, [](const NamedCall& c) { return c.cancelled || !c.target; });

    // Loops over a copy, which stays valid if a destruction changes the list.
    for (auto& d : std::vector(destroys_)) {
        if (d.due > t.time + 1e-9) continue;
        if (GameObject* g = d.object.get()) GameObject::destroy(g);
        if (Component* c = d.component.get()) GameObject::destroy(c);
    }
    std::erase_if(destroys_, [&](const TimedDestroy& d) {
        return d.due <= t.time + 1e-9 || (!d.object && !d.component);
    });

    // Last, so routines see what this frame's calls and destructions did.
    resume_phase(WaitKind::None);
}

}  // namespace engine
