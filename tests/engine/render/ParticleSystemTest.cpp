/*
 * Checks how particles are emitted, aged, coloured and removed, and how trigger shapes report them
 * to a script. Most tests build a silent system, switch on just the settings they need, emit by
 * hand and advance time with simulate(), so the expected counts and positions can be worked out on
 * paper. In the trigger tests simulate() compares particles with the shapes and passes lists of
 * them to the handler, whose edits are written back. The script adds up what it receives over the
 * whole test, so later checks compare running totals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ParticleTriggerColliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Starts from a system that emits nothing by itself and whose particles stand still for 2 s. A
// test then changes only what it is about.
ParticleSystem* make_system(Vec3 at = {}) {
    auto* g = GameObject::create("Particles");
    g->transform().set_position(at);
    auto* ps = g->add_component<ParticleSystem>();
    ps->play_on_awake = false;
    ps->emission_rate = 0;
    ps->start_speed = 0;
    ps->start_lifetime = 2;
    return ps;
}

// Records what the trigger hands over and can kill what it is given.
class TriggerScript : public Component {
  public:
    // The script passes itself as the handler's owner because the lambda captures this and must
    // not run once the component is gone.
    void watch(ParticleSystem& ps, bool kill_inside, bool kill_on_enter = false) {
        ps.set_trigger_handler(*this, [this, kill_inside, kill_on_enter](
                                          ParticleTriggerEvent e, std::vector<Particle>& list) {
            if (e == ParticleTriggerEvent::Enter) entered += static_cast<int>(list.size());
            if (e == ParticleTriggerEvent::Exit) left += static_cast<int>(list.size());
            // Setting the lifetime to 0 is how a handler kills a particle; the list is taken by
            // reference so that the change reaches the system.
            if (e == ParticleTriggerEvent::Enter && kill_on_enter)
                for (Particle& p : list) p.remaining_lifetime = 0;
            // Positions are noted for Inside only, so an empty list means that no particle was
            // handed over as inside.
            if (e != ParticleTriggerEvent::Inside) return;
            for (Particle& p : list) {
                positions.push_back(p.position);
                if (kill_inside) p.remaining_lifetime = 0;
            }
        });
    }
    int entered = 0, left = 0;
    std::vector<Vec3> positions;
};

// Tests x alone, with both ends included, so y never matters. With an owner given, the shape
// counts only while that component is enabled; without one it counts regardless.
ParticleTriggerShape box(float min_x, float max_x, Component* owner = nullptr) {
    return {Ref<Component>(owner), [=](Vec2 p) { return p.x >= min_x && p.x <= max_x; }};
}

}  // namespace

TEST(ParticleSystem, RateBurstsAndLifetimeDecideTheCount) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    ps->emission_rate = 10;
    ps->bursts = {{0.5f, 7}};
    ps->start_lifetime = 1;
    ps->looping = false;
    ps->duration = 3;
    ps->play();
    // 10 per second for 0.4 s gives 4.
    ps->simulate(0.4f);
    EXPECT_EQ(ps->particles().size(), 4u);
    ps->simulate(0.2f);  // the burst at 0.5 s and two more from the rate
    EXPECT_EQ(ps->particles().size(), 13u);
    // After 1.1 s the rate has given 11 particles and the burst 7, which makes 18.
    ps->simulate(0.5f);  // none has lived its 1 s yet
    EXPECT_EQ(ps->particles().size(), 18u);
    ps->stop();
    // Particles do not age in the call that emits them. Now at 1.55 s, the four emitted by the
    // first call are 1.15 s old and gone, while the nine from the second call are 0.95 s old and
    // stay, so 18 - 4 = 14. The system still counts as playing because particles remain after
    // stop().
    ps->simulate(0.45f);  // the first four are past their lifetime, nothing new is emitted
    EXPECT_EQ(ps->particles().size(), 14u);
    EXPECT_TRUE(ps->is_playing());
    ps->simulate(1.0f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->is_playing());
}

TEST(ParticleSystem, ColourSizeAndGravityOverLife) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    // At half life each value is midway between start and end: red from 1 to 0 gives 0.5, and size
    // from 1 to 3 gives 2. Gravity of -10 acting for 1 s on a particle at rest gives a velocity of
    // -10.
    ps->start_color = {1, 0, 0, 1};
    ps->end_color = {0, 0, 1, 0};
    ps->start_size = 1;
    ps->end_size = 3;
    ps->gravity = {0, -10};
    ps->emit(1);
    ps->simulate(1.0f);  // half of its 2 s life
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 2, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -10, 1e-4f);
    EXPECT_LT(p.position.y, 0);
}

TEST(ParticleSystem, SameSeedSameParticlesAndMaxIsKept) {
    std::vector<Vec3> first;
    // A fresh harness for each run starts both from the same state. The spread and the emitter
    // radius bring random numbers into the positions, so equal positions mean equal random
    // sequences.
    for (int run = 0; run < 2; ++run) {
        engine::testing::Harness h;
        ParticleSystem* ps = make_system();
        ps->start_speed = 2;
        ps->spread = 120;
        ps->emitter_radius = 1;
        ps->max_particles = 5;
        // Asks for far more than max_particles allows; the surplus is dropped.
        ps->emit(20);
        ASSERT_EQ(ps->particles().size(), 5u);
        ps->simulate(0.1f);
        std::vector<Vec3> now;
        for (const Particle& p : ps->particles()) now.push_back(p.position);
        if (run == 0)
            first = now;
        else
            EXPECT_EQ(now, first);
    }
}

TEST(ParticleSystem, ClearAndPlayOnAwake) {
    engine::testing::Harness h;
    auto* g = GameObject::create("Auto");
    // Built without make_system because that helper turns play_on_awake off, and here the default
    // must start the emission.
    auto* ps = g->add_component<ParticleSystem>();
    ps->emission_rate = 60;
    h.step(30);
    EXPECT_TRUE(ps->is_emitting());
    EXPECT_GT(ps->particles().size(), 20u);
    ps->clear();
    EXPECT_TRUE(ps->particles().empty());
}

TEST(ParticleTrigger, HandsParticlesInsideInWorldSpaceAndWritesChangesBack) {
    // Runs once with particles stored relative to the emitter and once in world space. The handler
    // must see x = 10.5 both times, though the emitter stands at x = 10 and the particle has
    // travelled only 0.5.
    for (bool world_space : {false, true}) {
        engine::testing::Harness h;
        ParticleSystem* ps = make_system({10, 0, 0});
        ps->world_space = world_space;
        ps->start_speed = 1;
        ps->direction = 0;
        ps->spread = 0;
        auto* script = GameObject::create("Script")->add_component<TriggerScript>();
        script->watch(*ps, true);
        ps->trigger_shapes.push_back(box(10.45f, 10.55f));
        ps->emit(3);
        ps->simulate(0.3f);
        EXPECT_TRUE(script->positions.empty());
        ps->simulate(0.2f);  // now at x = 10.5, inside the box
        ASSERT_EQ(script->positions.size(), 3u) << "world space " << world_space;
        EXPECT_NEAR(script->positions[0].x, 10.5f, 1e-4f);
        // The particles entered and were handed over as inside within the same simulate() call.
        EXPECT_EQ(script->entered, 3);
        EXPECT_TRUE(ps->particles().empty()) << "lifetime 0 written back kills them";
    }
}

TEST(ParticleTrigger, EnterExitAndShapesOfDisabledOwnersDoNotCount) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    ps->start_speed = 1;
    ps->direction = 0;
    ps->spread = 0;
    auto* script = GameObject::create("Script")->add_component<TriggerScript>();
    script->watch(*ps, false);
    // Any component can own a shape. This second script watches nothing and serves only as
    // something to disable.
    auto* collider = GameObject::create("Collider")->add_component<TriggerScript>();
    ps->trigger_shapes.push_back(box(0.2f, 0.4f, collider));
    ps->emit(2);
    // At speed 1 the particles are at x = 0.3, inside 0.2 to 0.4; the next call takes them to 0.6,
    // past the far edge.
    ps->simulate(0.3f);
    EXPECT_EQ(script->entered, 2);
    ps->simulate(0.3f);
    EXPECT_EQ(script->left, 2);

    collider->set_enabled(false);
    ParticleSystem* again = make_system();
    again->start_speed = 1;
    again->direction = 0;
    again->spread = 0;
    // The copied shapes keep their link to the disabled owner, so the new particle at x = 0.3
    // would enter if that link were ignored.
    again->trigger_shapes = ps->trigger_shapes;
    script->watch(*again, false);
    again->emit(1);
    again->simulate(0.3f);
    EXPECT_EQ(script->entered, 2) << "a disabled collider's shape is ignored";
}

TEST(ParticleTrigger, HandlerOfDestroyedOwnerIsSkipped) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    auto* script = GameObject::create("Script")->add_component<TriggerScript>();
    script->watch(*ps, true);
    ps->trigger_shapes.push_back(box(-1, 1));
    // The handler was set to kill what is inside, so both particles surviving shows that it did
    // not run.
    GameObject::destroy_now(&script->game_object());
    ps->emit(2);
    ps->simulate(0.1f);
    EXPECT_EQ(ps->particles().size(), 2u);
}

TEST(ParticleTrigger, AParticleKilledOnEnterIsNotHandedOnAsInside) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    auto* script = GameObject::create("Script")->add_component<TriggerScript>();
    script->watch(*ps, false, true);
    ps->trigger_shapes.push_back(box(-1, 1));
    ps->emit(3);
    // Enter and Inside both fall due in this call, as the particles start within the box. Enter
    // goes first, and those it kills must be gone before the Inside list is made.
    ps->simulate(0.1f);
    EXPECT_EQ(script->entered, 3);
    EXPECT_TRUE(script->positions.empty());
    EXPECT_TRUE(ps->particles().empty());
}

TEST(ParticleTrigger, ACollidersShapeCountsWhileItIsEnabled) {
    engine::testing::Harness h;
    ParticleSystem* ps = make_system();
    ps->start_speed = 1;
    ps->direction = 0;
    ps->spread = 0;
    auto* script = GameObject::create("Script")->add_component<TriggerScript>();
    script->watch(*ps, false);
    auto* zone = GameObject::create("Zone");
    zone->transform().set_position({0.5f, 0, 0});
    auto* box_collider = zone->add_component<BoxCollider>();
    // Centred on x = 0.5 with a width of 0.2, the collider spans 0.4 to 0.6. At speed 1 a particle
    // is inside after 0.5 s and outside after 0.7 s.
    box_collider->set_size({0.2f, 1});
    auto* lister = ps->game_object().add_component<ParticleTriggerColliders>();
    lister->colliders = {Ref<Collider>(box_collider)};
    h.step(2);  // the collider joins the world at the next physics step
    ps->emit(2);
    ps->simulate(0.5f);
    EXPECT_EQ(script->entered, 2);
    ps->simulate(0.2f);
    EXPECT_EQ(script->left, 2);

    box_collider->set_enabled(false);
    // Clearing removes the two old particles, so only the new one could raise the total. No frame
    // is stepped after disabling, so the change has to count at once.
    ps->clear();
    ps->emit(1);
    ps->simulate(0.5f);
    EXPECT_EQ(script->entered, 2) << "a disabled collider holds nothing";
}
