/*
 * Manages the coroutine frames of step routines and notes what each one waits for. The wait
 * functions only pack a request; co_await hands it to await_suspend, which copies it into the
 * RoutineState behind the promise, stamped with the current frame and physics step.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to learn its type. It is logged and goes no further, so
        // the routine simply ends.
        throw;
    } catch (const std::exception& e) {
        Log::write(LogKind::Exception, std::string("A step routine failed: ") + e.what());
    } catch (...) {
        Log::write(LogKind::Exception, "A step routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame has no other owner here. Clearing o.handle_ afterwards keeps the new one
        // from being destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::running() const {
    // The lock fails once the state is gone, which also counts as not running.
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

void WaitAwaitable::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    Engine& e = Engine::current();
    const TimeState& t = e.time();
    s->wait = kind;
    s->set_frame = t.frame;
    s->set_step = t.physics_steps;
    s->condition = condition;
    s->awaited = awaited;
    s->operation = operation;
    // Counts from the clock in use: at 10.0, a wait of 0.5 wakes at 10.5.
    if (kind == WaitKind::Seconds)
        s->wake_time = (t.in_physics_step ? t.physics_time : t.time) + amount;
}

WaitAwaitable wait_seconds(float seconds) {
    return {WaitKind::Seconds, seconds, {}, {}, {}};
}
WaitAwaitable next_frame() {
    return {WaitKind::NextFrame, 0, {}, {}, {}};
}
WaitAwaitable next_physics_step() {
    return {WaitKind::PhysicsStep, 0, {}, {}, {}};
}
WaitAwaitable end_of_frame() {
    return {WaitKind::EndOfFrame, 0, {}, {}, {}};
}
WaitAwaitable wait_until_condition(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition), {}, {}};
}
WaitAwaitable wait_routine(const RoutineHandle& other) {
    return {WaitKind::Routine, 0, {}, other.state(), {}};
}
WaitAwaitable wait_operation(std::shared_ptr<AsyncOperation> operation) {
    return {WaitKind::Operation, 0, {}, {}, std::move(operation)};
}

}  // namespace engine
