#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class AsyncOperation;
struct RoutineState;

// A step routine: a coroutine returning Routine, started through Component::start_routine.
// Write routines as member functions (or lambdas without captures): the frame keeps `this`.
//
//   Routine IE_Blink() {
//       co_await wait_seconds(0.5f);
//       ...
//   }
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    std::coroutine_handle<promise_type> handle_;
};

// What a suspended routine waits for.
enum class WaitKind {
    None,
    Seconds,  // game time (scaled)
    NextFrame,
    PhysicsStep,
    EndOfFrame,
    Condition,
    Routine,
    Operation,
};

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Ref<Component> owner;
    WaitKind wait = WaitKind::None;
    double wake_time = 0;
    std::uint64_t set_frame = 0;
    std::uint64_t set_step = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> awaited;
    std::shared_ptr<AsyncOperation> operation;
    bool done = false;
    bool stopped = false;
    bool running = false;

    ~RoutineState();
};

// Refers to a started routine; empty once it has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    std::weak_ptr<RoutineState> state() const { return state_; }

  private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitAwaitable {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> awaited;
    std::shared_ptr<AsyncOperation> operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Seconds of game time; a wait of zero or less resumes on the next frame.
WaitAwaitable wait_seconds(float seconds);
WaitAwaitable next_frame();
WaitAwaitable next_physics_step();
WaitAwaitable end_of_frame();
WaitAwaitable wait_until_condition(std::function<bool()> condition);

// Waits until the condition holds, checked once a frame. A lambda written inside the co_await
// expression must not own what it captures (capture by reference or raw pointer, or name the
// lambda first): this compiler destroys such a temporary closure twice inside co_await.
template <class F>
WaitAwaitable wait_until(F&& condition) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
        "name the condition before co_await: a temporary closure that owns its captures is "
        "destroyed twice inside co_await by this compiler");
    return wait_until_condition(std::function<bool()>(condition));
}
WaitAwaitable wait_routine(const RoutineHandle& other);
WaitAwaitable wait_operation(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
