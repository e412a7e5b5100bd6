/*
 * Owns the running game's services and drives each frame in a fixed order: input, physics steps,
 * component frames, routines, animation, late frames, drawing and cleanup. Components sit in a
 * slot list with a parallel list of hook bits, and phases walk it by index. For that reason a
 * removed component only empties its slot, and the gaps are closed at the end of the frame.
 * Destruction is queued and carried out at set points, so objects are not freed in the middle of a
 * phase by queue_destroy.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    if (g_current) Log::error("A second engine was made while one is running");
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
    scheduler_ = std::make_unique<Scheduler>(*this);
    templates_ = std::make_unique<TemplateLibrary>(*this);
}

// The order matters: components hear of the quit while the services still exist, then scenes and
// queued objects go, and only then the scheduler and services. g_current stays set until the end
// so that component destructors can still unregister.
Engine::~Engine() {
    quitting_ = true;
    for_each_live_component([](Component& c) {
        if (c.created()) c.on_app_quit();
    });
    scenes_->unload_all();
    flush_destroyed();
    scheduler_.reset();
    // Services go in reverse order of creation, after every component that used them.
    while (!service_order_.empty()) service_order_.pop_back();
    services_.clear();
    scenes_.reset();
    templates_.reset();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::current_or_null() {
    return g_current;
}

// Lower orders run first and equal ones keep the order in which they were added. Adding A with
// order 0, B with 10 and C with 0 runs A, C, B.
void Engine::add_phase_hook(Phase phase, int order, PhaseHook hook) {
    auto& list = hooks_[phase];
    list.push_back({order, hook_seq_++, std::move(hook)});
    std::stable_sort(list.begin(), list.end(), [](const HookEntry& a, const HookEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void Engine::run_phase(Phase phase) {
    auto it = hooks_.find(phase);
    if (it == hooks_.end()) return;
    auto hooks = it->second;  // a hook may add hooks
    for (auto& h : hooks) h.hook();
}

void Engine::request_quit() {
    if (quit_requested_) return;
    quit_requested_ = true;
    quitting_ = true;
    for_each_live_component([](Component& c) {
        if (c.created()) c.on_app_quit();
    });
}

// --- components ---

namespace {
// Counts over every engine, so no two engines ever show the same generation.
std::uint64_t g_component_generation = 0;
}  // namespace

void Engine::register_component(Component& c) {
    c.update_slot_ = components_.size();
    components_.push_back(&c);
    slot_hooks_.push_back(c.hooks_);
    // A new generation tells AttachedComponents that its cached list is out of date.
    component_generation_ = ++g_component_generation;
}

void Engine::unregister_component(Component& c) {
    // The slot is cleared only if it still holds this very component, so unregistering twice does
    // no harm. Erasing it would shift the slots under a running phase.
    if (c.update_slot_ < components_.size() && components_[c.update_slot_] == &c) {
        components_[c.update_slot_] = nullptr;
        slot_hooks_[c.update_slot_] = 0;
        ++dead_slots_;
        component_generation_ = ++g_component_generation;
    }
    c.update_slot_ = static_cast<std::size_t>(-1);
}

// Closes the gaps while keeping creation order: A, empty, B becomes A, B, and B's slot changes
// from 2 to 1. It must not run during a phase, whose index would then skip components.
void Engine::compact_components() {
    if (dead_slots_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
        if (Component* c = components_[r]) {
            slot_hooks_[w] = slot_hooks_[r];
            c->update_slot_ = w;
            components_[w++] = c;
        }
    }
    components_.resize(w);
    slot_hooks_.resize(w);
    dead_slots_ = 0;
}

void Engine::queue_start(Component& c) {
    if (c.start_queued_ || c.started_) return;
    c.start_queued_ = true;
    pending_start_.emplace_back(&c);
}

void Engine::run_pending_starts() {
    while (!pending_start_.empty()) {
        // The batch is moved out because on_start may queue more components, which the outer loop
        // picks up in the next round.
        auto batch = std::move(pending_start_);
        pending_start_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            c->start_queued_ = false;
            // A component that is inactive when its turn comes leaves the queue without starting.
            // Its queued flag is already cleared, so a later queue_start can add it again.
            if (c->started_ || !c->is_active_and_enabled()) continue;
            c->started_ = true;
            c->on_start();
        }
    }
}

void Engine::run_component_phase(void (Component::*hook)(), FrameHook bit) {
    run_pending_starts();
    // The count is fixed up front, so components registered by a hook wait for the next phase. The
    // list may grow meanwhile, which is why it is indexed and not iterated.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!(slot_hooks_[i] & bit)) continue;
        Component* c = components_[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->owner_->active_in_hierarchy())
            (c->*hook)();
    }
}

// --- destruction ---

void Engine::queue_destroy(GameObject& g) {
    destroy_objects_.emplace_back(&g);
}
void Engine::queue_destroy(Component& c) {
    destroy_components_.emplace_back(&c);
}

void Engine::flush_destroyed() {
    // Hooks may destroy more; keep going until nothing is left.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        auto comps = std::move(destroy_components_);
        destroy_components_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) GameObject::destroy_now(c);
        auto objects = std::move(destroy_objects_);
        destroy_objects_.clear();
        for (auto& r : objects)
            if (GameObject* g = r.get()) GameObject::destroy_now(g);
    }
}

// --- the frame ---

void Engine::run_physics_steps() {
    const double step = Time::kFixedStep;
    // Whole steps are taken and the rest is kept: 2.5 steps of saved time run two and leave half.
    // The small margin lets a sum that rounding left just short of a step still count.
    while (time_.accumulator + 1e-9 >= step) {
        time_.accumulator -= step;
        time_.in_physics_step = true;
        run_component_phase(&Component::on_physics_step, physics_step_hook);
        run_phase(Phase::PhysicsWorld);
        time_.physics_time += step;
        ++time_.physics_steps;
        scheduler_->run_physics_step_waits();
        time_.in_physics_step = false;
    }
}

void Engine::step_frame(float dt) {
    in_frame_ = true;
    // Clamping keeps one long stall from causing a long run of physics steps. With a dt of 0.02
    // under the limit and a scale of 0.5, unscaled_delta is 0.02 and delta is 0.01.
    float real = std::clamp(dt, 0.0f, config_.max_frame_time);
    time_.unscaled_delta = real;
    time_.unscaled_time += real;
    time_.delta = real * time_.scale;
    ++time_.frame;

    run_pending_starts();
    run_phase(Phase::Input);

    if (time_.scale > 0) time_.accumulator += time_.delta;
    run_physics_steps();
    // Game time moves on only after the physics steps, so their hooks still see the previous
    // frame's value.
    time_.time += time_.delta;

    run_component_phase(&Component::on_frame, frame_hook);
    scheduler_->run_frame();
    run_phase(Phase::Animate);
    run_component_phase(&Component::on_late_frame, late_frame_hook);
    run_phase(Phase::Visibility);
    run_phase(Phase::Draw);
    scheduler_->run_end_of_frame();
    // Objects queued during the frame go before a pending scene is activated. The second flush
    // takes those queued by the activation or by FrameEnd hooks, and compacting last removes the
    // slots that both left empty.
    flush_destroyed();
    scenes_->activate_pending();
    run_phase(Phase::FrameEnd);
    flush_destroyed();
    compact_components();
    in_frame_ = false;
}

}  // namespace engine
