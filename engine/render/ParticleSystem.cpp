/*
 * Simulates a pool of particles and draws each as a square. A step ages and moves the live ones,
 * drops the dead, emits what is due and then runs the trigger. particles_ and inside_ are parallel
 * arrays, so code that adds, moves or removes an entry in one must do the same in the other.
 * Positions are stored in world or local space according to world_space; drawing, bounds and the
 * trigger all read them through world_position.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void ParticleSystem::play() {
    emitting_ = true;
    cycle_time_ = 0;
    emit_debt_ = 0;
    next_burst_ = 0;
    // emit_due walks the bursts with one forward cursor and stops at the first that is not yet
    // due, so an early burst placed behind a late one would be held up.
    std::sort(bursts.begin(), bursts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::set_trigger_handler(Component& owner, TriggerHandler handler) {
    handler_owner_ = Ref<Component>(&owner);
    handler_ = std::move(handler);
}

void ParticleSystem::on_start() {
    if (play_on_awake) play();
}

void ParticleSystem::on_frame() {
    simulate(Time::delta());
}

Vec3 ParticleSystem::world_position(const Particle& p) const {
    return world_space ? p.position : transform().transform_point(p.position);
}

Vec3 ParticleSystem::from_world(Vec3 world) const {
    return world_space ? world : transform().inverse_transform_point(world);
}

// Stops at max_particles; particles beyond it are dropped, not put off to a later step.
void ParticleSystem::emit(int count) {
    Random& random = Random::global();
    bool mirrored = transform().lossy_scale().x < 0;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        // Half the spread falls on each side: direction 90 with spread 30 gives angles from 75 to
        // 105.
        float angle = direction + random.range(-spread * 0.5f, spread * 0.5f);
        // Reflects the angle left to right: 30 degrees becomes 150, while 90 stays 90.
        if (mirrored) angle = 180.0f - angle;
        // The square root spreads particles evenly over the disc's area, where a plain random
        // radius would crowd the centre. A random value of 0.25 lands at half the radius.
        float r = emitter_radius * std::sqrt(random.value());
        float around = random.range(0.0f, 360.0f) * kDegToRad;
        Vec2 offset{std::cos(around) * r, std::sin(around) * r};
        Vec2 velocity =
            Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * start_speed;
        Particle p;
        p.position = Vec3{offset, 0};
        p.velocity = velocity;
        if (world_space) {
            p.position = transform().position() + Vec3{transform().transform_direction(offset), 0};
            p.velocity = transform().transform_direction(velocity);
        }
        // age_and_move divides by this, so it must stay above zero.
        p.start_lifetime = std::max(start_lifetime, 1e-4f);
        p.remaining_lifetime = p.start_lifetime;
        p.size = start_size;
        p.color = start_color;
        particles_.push_back(p);
        inside_.push_back(false);
    }
}

void ParticleSystem::emit_due(float dt) {
    if (!emitting_) return;
    float end = cycle_time_ + dt;
    while (next_burst_ < bursts.size() && bursts[next_burst_].x <= end) {
        emit(static_cast<int>(bursts[next_burst_].y));
        ++next_burst_;
    }
    // Fractions of a particle carry over between steps. At rate 10 with steps of 0.06 s the debt
    // reaches 0.6, then 1.2, which emits one and keeps 0.2.
    emit_debt_ += std::max(emission_rate, 0.0f) * dt;
    int whole = static_cast<int>(emit_debt_);
    emit_debt_ -= static_cast<float>(whole);
    emit(whole);
    cycle_time_ = end;
    if (cycle_time_ >= duration) {
        if (looping) {
            // The remainder is kept so that cycles hold their length: with duration 5, a step of
            // 0.2 from 4.9 goes on from 0.1. A burst at 0.05 is not lost, since the next step
            // takes every burst up to its end time.
            cycle_time_ = std::fmod(cycle_time_, std::max(duration, 1e-3f));
            next_burst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::age_and_move(float dt) {
    for (Particle& p : particles_) {
        p.remaining_lifetime -= dt;
        p.velocity += gravity * dt;
        p.position += Vec3{p.velocity * dt, 0};
        // Runs from 0 at birth to 1 at death: 0.25 s left of 1 s gives 0.75. Size and colour are
        // worked out afresh from the system's fields, so a trigger handler's change to either
        // lasts only until the next step.
        float t = 1.0f - clamp01(p.remaining_lifetime / p.start_lifetime);
        p.size = lerp(start_size, end_size, t);
        p.color = lerp(start_color, end_color, t);
    }
}

// Moves survivors down over the dead in one pass, keeping their order and carrying each inside
// flag along with its particle.
void ParticleSystem::remove_dead() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (particles_[i].remaining_lifetime <= 0) continue;
        particles_[kept] = particles_[i];
        inside_[kept] = inside_[i];
        ++kept;
    }
    particles_.resize(kept);
    inside_.resize(kept);
}

void ParticleSystem::hand_to_trigger(ParticleTriggerEvent event,
                                     const std::vector<std::size_t>& which) {
    if (which.empty() || !handler_ || !handler_owner_) return;
    std::vector<Particle> handed;
    for (std::size_t i : which) {
        Particle p = particles_[i];
        p.position = world_position(p);
        if (!world_space) p.velocity = transform().transform_direction(p.velocity);
        handed.push_back(p);
    }
    handler_(event, handed);
    // Results are matched by place in the list, so a handler may edit entries but must not reorder
    // them. If it shortens the list, the particles past its end stay unchanged; extra entries are
    // ignored.
    for (std::size_t k = 0; k < which.size() && k < handed.size(); ++k) {
        Particle p = handed[k];
        p.position = from_world(p.position);
        if (!world_space) p.velocity = transform().inverse_transform_direction(p.velocity);
        particles_[which[k]] = p;
    }
}

void ParticleSystem::run_trigger() {
    std::vector<const ParticleTriggerShape*> shapes;
    for (const auto& s : trigger_shapes) {
        // An owner that was never set and one that was destroyed both test false; expired tells
        // them apart, so only the first still counts.
        bool counts = s.owner ? s.owner->is_active_and_enabled() : !s.owner.expired();
        if (counts && s.contains) shapes.push_back(&s);
    }
    std::vector<std::size_t> inside, entered, left;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Vec2 at = world_position(particles_[i]).xy();
        bool now = std::any_of(shapes.begin(), shapes.end(),
                               [&](const ParticleTriggerShape* s) { return s->contains(at); });
        if (now) inside.push_back(i);
        // A particle that enters goes into both lists, so it is handed over for Enter and, if it
        // survives, for Inside in the same step. The indices hold through all three calls because
        // remove_dead waits until the trigger is done.
        if (now && !inside_[i]) entered.push_back(i);
        if (!now && inside_[i]) left.push_back(i);
        inside_[i] = now;
    }
    hand_to_trigger(ParticleTriggerEvent::Enter, entered);
    hand_to_trigger(ParticleTriggerEvent::Exit, left);
    // A particle the handler has just killed is gone, not still inside.
    std::erase_if(inside, [this](std::size_t i) { return particles_[i].remaining_lifetime <= 0; });
    hand_to_trigger(ParticleTriggerEvent::Inside, inside);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) return;
    age_and_move(dt);
    remove_dead();
    // Emission follows movement, so new particles are first tested and drawn at their starting
    // points.
    emit_due(dt);
    if (!trigger_shapes.empty()) run_trigger();
    // Takes out what a trigger handler killed, before it can be drawn.
    remove_dead();
}

Bounds ParticleSystem::bounds() const {
    std::vector<Vec3> points;
    float largest = std::max(start_size, end_size);
    for (const Particle& p : particles_) points.push_back(world_position(p));
    if (points.empty()) points.push_back(transform().position());
    Bounds b = Bounds::enclosing(points);
    // Pads by the full size although draw reaches out only half of it, so quads sized between the
    // start and end values fit inside.
    Vec3 pad{largest, largest, 0};
    return {b.min - pad, b.max + pad};
}

void ParticleSystem::draw(DrawContext& context) {
    if (particles_.empty()) return;
    Color t = tint();
    TextureId texture = kNoTexture;
    if (!sprite.empty())
        texture = Engine::current().service<RenderSystem>().sprites().get(sprite).texture;
    // One quad each: upright ones become plain copies, much the fastest in software drawing.
    for (const Particle& p : particles_) {
        Vec3 c = world_position(p);
        float h = p.size * 0.5f;
        context.quad(
            texture,
            {c + Vec3{-h, -h, 0}, c + Vec3{h, -h, 0}, c + Vec3{h, h, 0}, c + Vec3{-h, h, 0}},
            modulate(p.color, t));
    }
}

ENGINE_COMPONENT_NAMED(engine::ParticleSystem, "ParticleSystem", ParticleSystem) {
    t.base<Renderer>();
    t.field("play_on_awake", &ParticleSystem::play_on_awake);
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration);
    t.field("emission_rate", &ParticleSystem::emission_rate);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("start_lifetime", &ParticleSystem::start_lifetime);
    t.field("start_speed", &ParticleSystem::start_speed);
    t.field("start_size", &ParticleSystem::start_size);
    t.field("end_size", &ParticleSystem::end_size);
    t.field("start_color", &ParticleSystem::start_color);
    t.field("end_color", &ParticleSystem::end_color);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("emitter_radius", &ParticleSystem::emitter_radius);
    t.field("direction", &ParticleSystem::direction);
    t.field("spread", &ParticleSystem::spread);
    t.field("world_space", &ParticleSystem::world_space);
    t.field("max_particles", &ParticleSystem::max_particles);
    t.field("sprite", &ParticleSystem::sprite);
    t.method("play", &ParticleSystem::play);
    t.method("stop", &ParticleSystem::stop);
}

}  // namespace engine
