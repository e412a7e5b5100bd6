// The fish-tank workload, once as an engine scene of components and once in plain Box2D, each
// printing microseconds per physics step.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

namespace {

// At 0.02 s a step, 3000 steps simulate 60 seconds.
constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr int kFish = 60;
constexpr int kBoxes = 20;
constexpr int kZones = 8;
constexpr float kHalfWidth = 15, kHalfHeight = 6;
constexpr float kPush = 3;
// Given to the harness and to the plain run's own generator, so both sides start from the same
// seed.
constexpr std::uint32_t kSeed = 7;

// Ten fish to a row, six rows: fish 0 starts at (-13, -3) and fish 59 at (10.4, 3).
engine::Vec2 fish_start(int i) {
    return {-13.0f + static_cast<float>(i % 10) * 2.6f, -3.0f + static_cast<float>(i / 10) * 1.2f};
}
engine::Vec2 box_start(int i) {
    return {-13.5f + static_cast<float>(i) * 1.4f, -kHalfHeight + 0.4f};
}
engine::Vec2 zone_centre(int i) {
    return {-10.5f + static_cast<float>(i) * 3.0f, 0};
}
// Each call takes two draws, x then y, so the two sides get equal targets only while they call it
// in the same order. Targets stay at least 1 unit from every wall.
engine::Vec2 random_target(engine::Random& r) {
    float x = r.range(-14.0f, 14.0f);
    return {x, r.range(-5.0f, 5.0f)};
}
// Spreads the choices out instead of letting all fish turn at once: fish 7 picks at steps 7, 107,
// 207 and so on. With 60 fish, steps whose remainder is 60 to 99 pick nothing.
bool picks_now(int step, int fish) {
    return step % 100 == fish % 100;
}
const std::vector<engine::Vec2> kTankCorners{{-kHalfWidth, -kHalfHeight},
                                             {kHalfWidth, -kHalfHeight},
                                             {kHalfWidth, kHalfHeight},
                                             {-kHalfWidth, kHalfHeight}};

// --- the engine scene ---

class Fish : public engine::Component {
  public:
    int index = 0;
    engine::Vec2 target;
    // Must be set before the first physics step, since on_physics_step uses it without a check;
    // run_engine_scene fills it in right after adding the component.
    engine::Body* body = nullptr;
    // The pull is normalised before scaling, so a distant target attracts no harder than a near
    // one. A new target is chosen before the force is worked out, the same order as in run_plain.
    void on_physics_step() override {
        int step = static_cast<int>(engine::Engine::current().time().physics_steps);
        if (picks_now(step, index)) target = random_target(engine::Random::global());
        engine::Vec2 to = target - body->position();
        body->add_force(to.normalized() * kPush);
    }
};

class ZoneCounter : public engine::Component {
  public:
    // One pair of totals shared by all zones. Being static, they outlive the scene, so
    // run_engine_scene clears them at the start of every run.
    static inline long enters = 0, exits = 0;
    void on_trigger_enter(engine::Collider&) override { ++enters; }
    void on_trigger_exit(engine::Collider&) override { ++exits; }
};

double run_engine_scene(long& enters, long& exits) {
    engine::testing::Harness::Options options;
    options.seed = kSeed;
    options.frame_dt = kStep;  // one physics step per frame
    engine::testing::Harness h(options);
    ZoneCounter::enters = ZoneCounter::exits = 0;
    h.engine().service<engine::PhysicsWorld>().set_gravity({0, -9.8f});

    auto* tank = engine::GameObject::create("Tank");
    tank->add_component<engine::EdgeCollider>()->set_points(kTankCorners, true);
    for (int i = 0; i < kFish; ++i) {
        auto* g = engine::GameObject::create("Fish");
        g->transform().set_position(engine::Vec3(fish_start(i)));
        auto* body = g->add_component<engine::Body>();
        body->set_gravity_scale(0);
        body->set_linear_drag(1);
        g->add_component<engine::CircleCollider>()->set_radius(0.3f);
        auto* fish = g->add_component<Fish>();
        fish->index = i;
        fish->body = body;
        // Drawn once per fish in index order, matching the order of the draws in run_plain.
        fish->target = random_target(engine::Random::global());
    }
    for (int i = 0; i < kBoxes; ++i) {
        auto* g = engine::GameObject::create("Box");
        g->transform().set_position(engine::Vec3(box_start(i)));
        g->add_component<engine::Body>();
        g->add_component<engine::BoxCollider>()->set_size({0.8f, 0.8f});
    }
    for (int i = 0; i < kZones; ++i) {
        auto* g = engine::GameObject::create("Zone");
        g->transform().set_position(engine::Vec3(zone_centre(i)));
        auto* box = g->add_component<engine::BoxCollider>();
        box->set_size({1.6f, 1.6f});
        box->set_trigger(true);
        g->add_component<ZoneCounter>();
    }
    // Building the objects is left out of the timing, but anything the engine puts off until its
    // first step falls inside it, spread over all the steps.
    auto start = std::chrono::steady_clock::now();
    h.step(kSteps);
    auto end = std::chrono::steady_clock::now();
    enters = ZoneCounter::enters;
    exits = ZoneCounter::exits;
    return std::chrono::duration<double, std::micro>(end - start).count() / kSteps;
}

// --- the same in plain Box2D ---

struct SensorCounter : b2ContactListener {
    long enters = 0, exits = 0;
    // Counts a pair only when exactly one fixture is a sensor, so fish touching boxes, walls or
    // each other don't add to the totals.
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() != c->GetFixtureB()->IsSensor()) ++enters;
    }
    void EndContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() != c->GetFixtureB()->IsSensor()) ++exits;
    }
};

// Takes half the side, so 0.4 matches the engine's 0.8 boxes and 0.8 its 1.6 zones.
b2PolygonShape box_shape(float half) {
    const b2Vec2 corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    b2PolygonShape box;
    box.Set(corners, 4);
    return box;
}

// The engine colliders' defaults, so both sides simulate the same materials.
const b2FixtureDef* solid(const b2Shape& shape, float density) {
    // Every call overwrites this one definition, and it points at the caller's shape. Pass the
    // result straight to CreateFixture, which clones the shape, and don't keep it.
    static b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = 0.4f;
    def.restitution = 0;
    return &def;
}

// Box2D's results hang on the order bodies and fixtures are made in, so the plain world makes
// them in the engine's order: its empty ground body, the Body components' bodies as they are
// added, then at the first step every collider in turn, a static one with a body of its own.
// Boxes are polygons from their four corners, as the engine makes them.
double run_plain(long& enters, long& exits) {
    engine::Random random(kSeed);
    b2World world({0, -9.8f});
    SensorCounter counter;
    world.SetContactListener(&counter);
    b2BodyDef ground;
    world.CreateBody(&ground);
    std::vector<b2Body*> fish;
    std::vector<engine::Vec2> targets;
    for (int i = 0; i < kFish; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {fish_start(i).x, fish_start(i).y};
        def.gravityScale = 0;
        def.linearDamping = 1;
        fish.push_back(world.CreateBody(&def));
        targets.push_back(random_target(random));
    }
    std::vector<b2Body*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {box_start(i).x, box_start(i).y};
        boxes.push_back(world.CreateBody(&def));
    }
    // A default definition is a static body at the origin, so the tank's corners can be used as
    // world coordinates.
    b2BodyDef still;
    b2Body* tank = world.CreateBody(&still);
    for (std::size_t i = 0; i < kTankCorners.size(); ++i) {
        // The modulo closes the loop: the last edge joins corner 3 back to corner 0.
        auto a = kTankCorners[i], b = kTankCorners[(i + 1) % kTankCorners.size()];
        b2EdgeShape edge;
        edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
        tank->CreateFixture(solid(edge, 0));
    }
    for (b2Body* b : fish) {
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b->CreateFixture(solid(circle, 1));
    }
    // One shape serves all the boxes because each fixture holds its own clone.
    b2PolygonShape box = box_shape(0.4f);
    for (b2Body* b : boxes) b->CreateFixture(solid(box, 1));
    // Zones are static sensors: they report overlaps to the listener but push nothing away.
    for (int i = 0; i < kZones; ++i) {
        b2BodyDef def;
        def.position = {zone_centre(i).x, zone_centre(i).y};
        b2PolygonShape box = box_shape(0.8f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step) {
        for (int i = 0; i < kFish; ++i) {
            // Fish are visited in index order and the generator is shared, so reordering this loop
            // would change which fish gets which target.
            if (picks_now(step, i)) targets[i] = random_target(random);
            b2Vec2 p = fish[i]->GetPosition();
            engine::Vec2 to = (targets[i] - engine::Vec2{p.x, p.y}).normalized() * kPush;
            // Box2D clears forces after each step, so the push has to be applied again every time.
            // The true wakes a body that has gone to sleep.
            fish[i]->ApplyForceToCenter({to.x, to.y}, true);
        }
        // Eight velocity and three position iterations; changing them alters both the cost and the
        // motion.
        world.Step(kStep, 8, 3);
    }
    auto end = std::chrono::steady_clock::now();
    enters = counter.enters;
    exits = counter.exits;
    return std::chrono::duration<double, std::micro>(end - start).count() / kSteps;
}

}  // namespace

int main() {
    // The best of a few alternating runs, so a busy machine skews neither side.
    constexpr int kRuns = 5;
    // Overwritten by each run, so the printed counts come from the last run while the times are
    // the best ones.
    long engine_enters = 0, engine_exits = 0, plain_enters = 0, plain_exits = 0;
    // Starts far above any real timing, so the first run always replaces it.
    double plain = 1e30, scene = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        plain = std::min(plain, run_plain(plain_enters, plain_exits));
        scene = std::min(scene, run_engine_scene(engine_enters, engine_exits));
    }
    std::printf("tank, %d steps of %.2f s: %d fish, %d boxes, %d zones (best of %d runs)\n", kSteps,
                kStep, kFish, kBoxes, kZones, kRuns);
    std::printf("  engine scene: %8.2f us per physics step (zone enters %ld, exits %ld)\n", scene,
                engine_enters, engine_exits);
    std::printf("  plain Box2D:  %8.2f us per physics step (zone enters %ld, exits %ld)\n", plain,
                plain_enters, plain_exits);
    // Above 1 the engine scene is the slower: 30 us against 20 us prints 1.50.
    std::printf("  ratio: %.2f\n", scene / plain);
    return 0;
}
