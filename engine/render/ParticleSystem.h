#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

// Emits, moves and draws particles on game time, seeded from the engine's random source.
// Colour and size go from their start to their end values over each particle's life. Particles
// leave in `direction` (degrees, mirrored by a negative x scale) within `spread`, from a circle
// of `emitter_radius` around the object.
//
// The trigger tests every particle against `trigger_shapes` each step and hands the handler
// the particles that entered, left or are inside; whatever the handler changes in that list
// (lifetime 0 kills) is written back.
class ParticleSystem : public Renderer {
  public:
    bool play_on_awake = true;
    bool looping = true;
    float duration = 5;  // seconds of emission for a system that does not loop
    float emission_rate = 10;
    std::vector<Vec2> bursts;  // (time into the cycle, particle count)
    float start_lifetime = 1;
    float start_speed = 1;
    float start_size = 0.1f;
    float end_size = 0.1f;
    Color start_color = Color::white();
    Color end_color = Color::white();
    Vec2 gravity{0, 0};
    float emitter_radius = 0;
    float direction = 90;
    float spread = 30;
    bool world_space = false;
    int max_particles = 1000;
    std::string sprite;  // empty: plain squares

    // Starts emission from the beginning of a cycle.
    void play();
    // Stops emitting; live particles play out.
    void stop();
    void clear() {
        particles_.clear();
        inside_.clear();
    }
    // Emitting, or particles still alive.
    bool is_playing() const { return emitting_ || !particles_.empty(); }
    bool is_emitting() const { return emitting_; }
    void emit(int count);
    const std::vector<Particle>& particles() const { return particles_; }

    std::vector<ParticleTriggerShape> trigger_shapes;
    using TriggerHandler = std::function<void(ParticleTriggerEvent, std::vector<Particle>&)>;
    // The handler is skipped once its owner is destroyed.
    void set_trigger_handler(Component& owner, TriggerHandler handler);

    // Advances by dt seconds; the frame hook calls it with the game's frame time.
    void simulate(float dt);

    void on_start() override;
    void on_frame() override;
    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  private:
    void emit_due(float dt);
    void age_and_move(float dt);
    void run_trigger();
    void hand_to_trigger(ParticleTriggerEvent event, const std::vector<std::size_t>& which);
    void remove_dead();
    Vec3 world_position(const Particle& p) const;
    Vec3 from_world(Vec3 world) const;

    std::vector<Particle> particles_;
    std::vector<bool> inside_;
    bool emitting_ = false;
    float cycle_time_ = 0;
    float emit_debt_ = 0;
    std::size_t next_burst_ = 0;
    Ref<Component> handler_owner_;
    TriggerHandler handler_;
};

}  // namespace engine
