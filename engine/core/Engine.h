#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class Scheduler;
class TemplateLibrary;

struct EngineConfig {
    // Packaged data: Scenes/ and Resources/ live here.
    std::filesystem::path assets_dir;
    // Placeholder data made at build time (sounds, art); searched after assets_dir.
    std::filesystem::path generated_dir;
    // The user's data folder: preferences, saves, analytics.
    std::filesystem::path user_dir;
    bool headless = true;
    std::uint32_t seed = 1;
    Platform platform = Platform::Desktop;
    // Longest frame that is simulated in full; longer frames are cut to it.
    float max_frame_time = 1.0f / 3.0f;
};

// Where engine modules plug into the frame. The core runs the frame in this order:
// Input; physics steps (each: component physics hooks, PhysicsWorld, routines waiting for a
// step); component frame hooks; named calls and routines; Animate (tweens, animations); component
// late hooks; Visibility; Draw; end-of-frame routines; deferred destruction; scene activation;
// FrameEnd; deferred destruction again.
enum class Phase { Input, PhysicsWorld, Animate, Visibility, Draw, FrameEnd };

// A per-engine singleton of another module (physics world, renderer, audio, input...).
class Service {
  public:
    virtual ~Service() = default;
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; there is at most one at a time.
    static Engine& current();
    static Engine* current_or_null();

    const EngineConfig& config() const { return config_; }
    TimeState& time() { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    TemplateLibrary& templates() { return *templates_; }

    // Runs one frame of `dt` real seconds.
    void step_frame(float dt);

    // Hooks of other modules into the frame; lower order runs first within a phase.
    using PhaseHook = std::function<void()>;
    void add_phase_hook(Phase phase, int order, PhaseHook hook);

    // Typed singletons of other modules, made on first use with `T(Engine&)`, destroyed after
    // every scene has been torn down, in reverse order of creation.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        services_.emplace(typeid(T), owned.get());
        service_order_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* find_service() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Quitting: on_app_quit reaches every component, then the run loop stops.
    void request_quit();
    bool quit_requested() const { return quit_requested_; }
    bool quitting() const { return quitting_; }

    // Visits every live component in creation order.
    template <class F>
    void for_each_live_component(F&& f) {
        std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Component* c = components_[i]) f(*c);
    }

    // Changes whenever a component is attached or removed (never to a value another engine had),
    // so lists drawn from every component can be kept until then.
    std::uint64_t component_generation() const { return component_generation_; }

  private:
    // The core's own bookkeeping: objects and components join and leave the frame loop, scenes
    // are built and checked, and a load waits for the end of a running frame.
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class DataCheck;

    bool in_frame() const { return in_frame_; }

    // Components run by the frame loop, in creation order.
    void register_component(Component& c);
    void unregister_component(Component& c);
    void queue_start(Component& c);
    void run_pending_starts();

    // Deferred destruction at the end of the frame.
    void queue_destroy(GameObject& g);
    void queue_destroy(Component& c);
    void flush_destroyed();

    // Objects built from data are assembled first and woken together afterwards.
    bool building() const { return building_ > 0; }
    void begin_build() { ++building_; }
    void end_build() { --building_; }

    void run_phase(Phase phase);
    void run_physics_steps();
    void run_component_phase(void (Component::*hook)(), FrameHook bit);
    void compact_components();

    EngineConfig config_;
    TimeState time_;
    Random random_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TemplateLibrary> templates_;

    std::map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> service_order_;
    struct HookEntry {
        int order;
        std::uint64_t seq;
        PhaseHook hook;
    };
    std::map<Phase, std::vector<HookEntry>> hooks_;
    std::uint64_t hook_seq_ = 0;

    std::vector<Component*> components_;
    // Each slot's overridden hooks, side by side, so a phase skips the components with nothing
    // to do without reading them.
    std::vector<std::uint16_t> slot_hooks_;
    std::uint64_t component_generation_ = 0;
    std::size_t dead_slots_ = 0;
    std::vector<Ref<Component>> pending_start_;
    std::vector<Ref<GameObject>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;

    int building_ = 0;
    bool in_frame_ = false;
    bool quit_requested_ = false;
    bool quitting_ = false;
};

}  // namespace engine
