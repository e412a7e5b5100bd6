/*
 * Checks who is told of contacts and trigger overlaps, when, and how often. Recorders on the
 * objects log each notification as text, such as "enter Zone", and the tests compare those logs
 * after stepping. Tables cover the pairs of body kinds, the ways to leave a zone and the zone
 * changes near a sleeping body. Single tests cover handlers that change the world while being
 * told, child colliders and the direction of contact data. A pair's first step gives an enter or
 * begin, and each later step in which it lasts gives a stay.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::GameObject;
using engine::Vec2;

namespace {

// One pair of boxes, each with its kind of body and whether it is a trigger. The expected word is
// the same for both sides, since a pair is told to both objects or to neither.
struct PairCase {
    const char* name;
    Kind a_kind;
    bool a_trigger;
    Kind b_kind;
    bool b_trigger;
    const char* expected;  // "trigger", "contact" or "none"
};

// Two unit boxes side by side (touching) or overlapping by half when either is a trigger.
const PairCase kPairs[] = {
    {"zone_vs_dynamic", Kind::none, true, Kind::dynamic, false, "trigger"},
    {"zone_vs_kinematic", Kind::none, true, Kind::kinematic, false, "trigger"},
    {"zone_vs_static_body", Kind::none, true, Kind::fixed, false, "trigger"},
    {"zone_vs_no_body", Kind::none, true, Kind::none, false, "none"},
    {"zone_vs_zone_no_bodies", Kind::none, true, Kind::none, true, "none"},
    {"zone_vs_kinematic_trigger", Kind::none, true, Kind::kinematic, true, "trigger"},
    {"kinematic_trigger_vs_kinematic_trigger", Kind::kinematic, true, Kind::kinematic, true,
     "trigger"},
    {"dynamic_trigger_vs_static_solid", Kind::dynamic, true, Kind::none, false, "trigger"},
    {"dynamic_vs_no_body", Kind::dynamic, false, Kind::none, false, "contact"},
    {"dynamic_vs_static_body", Kind::dynamic, false, Kind::fixed, false, "contact"},
    {"dynamic_vs_kinematic", Kind::dynamic, false, Kind::kinematic, false, "contact"},
    {"dynamic_vs_dynamic", Kind::dynamic, false, Kind::dynamic, false, "contact"},
    {"kinematic_vs_static", Kind::kinematic, false, Kind::none, false, "none"},
    {"kinematic_vs_kinematic", Kind::kinematic, false, Kind::kinematic, false, "none"},
};

// Runs once per row of the table, with the row's name as the test name, so names must be unique
// and free of spaces.
class PairKinds : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairKinds, BeginStayAndEndReachBothObjects) {
    const PairCase& c = GetParam();
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    bool trigger = c.a_trigger || c.b_trigger;
    // Solid boxes only touch, at x = 0.5, because overlapping ones would be pushed apart by the
    // solver. Triggers are not pushed, so they may overlap.
    float gap = trigger ? 0.5f : 1.0f;
    GameObject* a = make_box("A", {0, 0}, {1, 1}, c.a_kind, c.a_trigger);
    GameObject* b = make_box("B", {gap, 0}, {1, 1}, c.b_kind, c.b_trigger);
    // Added before the first step, or the enter or begin would go unheard.
    auto* ra = a->add_component<Recorder>();
    auto* rb = b->add_component<Recorder>();
    h.step(3);

    std::string expected = c.expected;
    const char* first = expected == "trigger" ? "enter" : "begin";
    const char* last = expected == "trigger" ? "exit" : "end";
    if (expected == "none") {
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(ra->events.empty()) << ra->events.front();
        EXPECT_TRUE(rb->events.empty());
        return;
    }
    // Asserts rather than expects, because front() and back() below need at least one event.
    ASSERT_FALSE(ra->events.empty());
    ASSERT_FALSE(rb->events.empty());
    EXPECT_EQ(ra->events.front(), std::string(first) + " B");
    EXPECT_EQ(rb->events.front(), std::string(first) + " A");
    EXPECT_EQ(ra->count("stay"), 2) << "a stay every step after the first";
    EXPECT_EQ(rb->count("stay"), 2);

    b->transform().set_position({50, 0, 0});  // a teleport ends the overlap at the next step
    // The first step gives the end. The second would expose a repeated end or a new begin.
    h.step(2);
    EXPECT_EQ(ra->events.back(), std::string(last) + " B");
    EXPECT_EQ(rb->events.back(), std::string(last) + " A");
    EXPECT_EQ(ra->count(last), 1);
    EXPECT_EQ(ra->count(first), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, PairKinds, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// What takes a body out of a zone; each must tell the zone at once, and undoing it must give
// an enter at the next step.
struct LeaveCase {
    const char* name;
    void (*leave)(GameObject& mover);
    void (*come_back)(GameObject& mover);  // null when the mover is gone for good
};

const LeaveCase kLeaves[] = {
    {"collider_disabled",
     [](GameObject& g) { g.get_component<engine::Collider>()->set_enabled(false); },
     [](GameObject& g) { g.get_component<engine::Collider>()->set_enabled(true); }},
    {"object_deactivated", [](GameObject& g) { g.set_active(false); },
     [](GameObject& g) { g.set_active(true); }},
    {"body_disabled", [](GameObject& g) { g.get_component<engine::Body>()->set_enabled(false); },
     [](GameObject& g) { g.get_component<engine::Body>()->set_enabled(true); }},
    {"body_not_simulated",
     [](GameObject& g) { g.get_component<engine::Body>()->set_simulated(false); },
     [](GameObject& g) { g.get_component<engine::Body>()->set_simulated(true); }},
    {"collider_destroyed",
     [](GameObject& g) { GameObject::destroy_now(g.get_component<engine::Collider>()); }, nullptr},
    {"object_destroyed", [](GameObject& g) { GameObject::destroy_now(&g); }, nullptr},
};

class LeavingAZone : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingAZone, EndsTheOverlapAtOnceAndComingBackEntersAgain) {
    const LeaveCase& c = GetParam();
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* zone = make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
    // The zone listens rather than the mover, because some rows destroy the mover and its
    // components.
    auto* seen = zone->add_component<Recorder>();
    GameObject* mover = make_box("Mover", {0, 0}, {1, 1}, Kind::dynamic);
    h.step(2);
    ASSERT_EQ(seen->count("enter"), 1);

    // No step runs between this call and the check, so the exit has to come from the change
    // itself.
    c.leave(*mover);
    EXPECT_EQ(seen->count("exit"), 1) << "told before the next step";
    seen->clear();
    // Two quiet steps show that the pair is really gone: no stay, and no second exit from the
    // step.
    h.step(2);
    EXPECT_EQ(seen->count("stay"), 0);
    EXPECT_EQ(seen->count("exit"), 0);
    if (!c.come_back) return;
    c.come_back(*mover);
    h.step(1);
    // Comparing the whole log also rules out a stray stay or a doubled enter.
    EXPECT_EQ(seen->events, std::vector<std::string>{"enter Mover"});
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingAZone, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse of the cases above: here the zone goes away and the body inside has to hear it at
// once.
TEST(PhysicsNotifications, ZoneSwitchedOffTellsTheBodyInside) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* zone = make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
    GameObject* mover = make_box("Mover", {0, 0}, {1, 1}, Kind::dynamic);
    auto* seen = mover->add_component<Recorder>();
    h.step(1);
    zone->set_active(false);
    EXPECT_EQ(seen->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

// Handlers that change the world in the middle of a notification.
class Meddler : public Recorder {
  public:
    // What the handler does on its first enter. It goes back to none afterwards, so later enters
    // are only recorded.
    enum class Act {
        none,
        destroy_other_now,
        disable_self,
        add_zone,
        reparent_other
    } act = Act::none;
    void on_trigger_enter(engine::Collider& other) override {
        // Recorded before acting, because the act can itself cause an exit, which must come after
        // its enter in the log.
        Recorder::on_trigger_enter(other);
        switch (act) {
            case Act::destroy_other_now:
                // The other collider is gone after this call, so nothing later in the handler may
                // use it.
                GameObject::destroy_now(&other.game_object());
                break;
            case Act::disable_self:
                game_object().get_component<engine::Collider>()->set_enabled(false);
                break;
            case Act::add_zone:
                // This zone spans -1.5 to 1.5, so it reaches both boxes, which cover -1.7 to -0.7
                // and 0.7 to 1.7.
                make_box("Late", {0, 0}, {3, 3}, Kind::none, true)->add_component<Recorder>();
                break;
            case Act::reparent_other:
                // The meddler's zone sits at the origin with no turn or scale, so local and world
                // positions agree and the box stays where it was.
                other.game_object().set_parent(&game_object());
                break;
            case Act::none:
                break;
        }
        act = Act::none;
    }
};

TEST(PhysicsNotifications, HandlersMayChangeTheWorldWhileBeingTold) {
    using Act = Meddler::Act;
    // Each act gets its own harness and scene, so a change made in one round cannot reach the
    // next.
    for (Act act :
         {Act::destroy_other_now, Act::disable_self, Act::add_zone, Act::reparent_other}) {
        SCOPED_TRACE(static_cast<int>(act));
        engine::testing::Harness h(one_step_frames());
        world().set_gravity({0, 0});
        GameObject* zone = make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
        auto* meddler = zone->add_component<Meddler>();
        meddler->act = act;
        // Both boxes lie inside the zone, which spans -2 to 2, and are 2.4 apart, so they never
        // meet each other. First is made before Second and is expected to be told of first.
        GameObject* first = make_box("First", {-1.2f, 0}, {1, 1}, Kind::dynamic);
        auto* first_seen = first->add_component<Recorder>();
        // One act destroys this recorder, so the reference is checked instead of the raw pointer.
        engine::Ref<Recorder> first_ref(first_seen);
        GameObject* second = make_box("Second", {1.2f, 0}, {1, 1}, Kind::dynamic, true);
        auto* second_seen = second->add_component<Recorder>();
        h.step(3);

        switch (act) {
            case Act::destroy_other_now:
                EXPECT_FALSE(first_ref);
                // Only the first three events are compared, since the stays of Second follow them.
                EXPECT_EQ(
                    std::vector<std::string>(meddler->events.begin(), meddler->events.begin() + 3),
                    (std::vector<std::string>{"enter First", "exit First", "enter Second"}));
                EXPECT_EQ(second_seen->count("enter"), 1);
                break;
            case Act::disable_self:
                // The zone switched off before the others heard of it: nobody gets half a pair.
                EXPECT_TRUE(first_seen->events.empty());
                EXPECT_TRUE(second_seen->events.empty());
                // The enter was already logged when the zone went off, so it gets its matching
                // exit. Second was still waiting and is never mentioned.
                EXPECT_EQ(meddler->events, (std::vector<std::string>{"enter First", "exit First"}));
                break;
            case Act::add_zone:
                // The old zone comes first. The second enter belongs to the zone made by the
                // handler.
                EXPECT_EQ(first_seen->events[0], "enter Zone");
                EXPECT_EQ(first_seen->count("enter"), 2)
                    << "the zone made in the handler counts too";
                EXPECT_EQ(second_seen->count("enter"), 2);
                break;
            case Act::reparent_other:
                EXPECT_EQ(first->parent(), zone);
                // Three steps make one enter and two stays. An exit or a second enter would mean
                // that the new parent had broken the pair.
                EXPECT_EQ(first_seen->count("enter"), 1);
                EXPECT_EQ(first_seen->count("exit"), 0);
                EXPECT_EQ(first_seen->count("stay"), 2);
                break;
            case Act::none:
                break;
        }
    }
}

// The foot has a collider but no body of its own, so it belongs to the hero's body. Events still
// go to the object holding the collider, not to the one holding the body.
TEST(PhysicsNotifications, ChildColliderTellsItsOwnObjectOnly) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
    GameObject* hero = GameObject::create("Hero");
    add_body(*hero, Kind::dynamic);
    auto* hero_seen = hero->add_component<Recorder>();
    GameObject* foot = GameObject::create("Foot", hero);
    foot->add_component<engine::CircleCollider>()->set_trigger(true);
    auto* foot_seen = foot->add_component<Recorder>();
    h.step(1);
    EXPECT_EQ(foot_seen->events, std::vector<std::string>{"enter Zone"});
    EXPECT_TRUE(hero_seen->events.empty());
    EXPECT_EQ(foot->get_component<engine::Collider>()->attached_body(),
              hero->get_component<engine::Body>());
}

// The boxes touch at x = 0.5 while the left one moves right at speed 2. Each side gets its own
// view of the contact, with opposite signs.
TEST(PhysicsNotifications, ContactNormalsPointFromReceiverToOther) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* left = make_box("Left", {0, 0}, {1, 1}, Kind::dynamic);
    GameObject* right = make_box("Right", {1, 0}, {1, 1}, Kind::none);
    auto* l = left->add_component<Recorder>();
    auto* r = right->add_component<Recorder>();
    left->get_component<engine::Body>()->set_velocity({2, 0});
    h.step(1);
    ASSERT_FALSE(l->contacts.empty());
    ASSERT_FALSE(r->contacts.empty());
    const engine::Contact& lc = l->contacts.front();
    ASSERT_GT(lc.point_count, 0);
    EXPECT_NEAR(lc.points[0].normal.x, 1, 1e-4);
    EXPECT_NEAR(r->contacts.front().points[0].normal.x, -1, 1e-4);
    // The wall has no body, so the left box is told null. Handlers must expect that.
    EXPECT_EQ(lc.other_body, nullptr);
    EXPECT_EQ(r->contacts.front().other_body, left->get_component<engine::Body>());
    // The relative velocity is the other's minus the receiver's: 0 - 2 = -2 for the box and 2 - 0
    // = 2 for the wall. It is the speed before the solver stops the box.
    EXPECT_NEAR(lc.relative_velocity.x, -2, 1e-3) << "the wall closes in at the impact speed";
    EXPECT_NEAR(r->contacts.front().relative_velocity.x, 2, 1e-3);
}

}  // namespace

// A body at rest (asleep in Box2D) must still hear every change of its overlaps with zones.
struct RestingCase {
    const char* name;
    GameObject* (*before)();  // the zone as the body falls asleep, if any
    // Takes the pointer by reference, so the row that starts without a zone can store the one it
    // creates.
    void (*change)(GameObject*& zone);
    bool inside_after;
};

// A trigger of 4 by 4 centred on x, covering x - 2 to x + 2. Passing false builds it switched off.
GameObject* zone_at(float x, bool active = true) {
    GameObject* zone = make_box("Zone", {x, 0}, {4, 4}, Kind::none, true);
    zone->set_active(active);
    return zone;
}

// A round trigger, for the row where the outline matters and not just the bounding box.
GameObject* round_zone(engine::Vec2 at, float radius) {
    GameObject* zone = GameObject::create("Zone");
    zone->transform().set_position(engine::Vec3(at));
    auto* disc = zone->add_component<engine::CircleCollider>();
    disc->set_radius(radius);
    disc->set_trigger(true);
    return zone;
}

// The resting box covers -0.5 to 0.5 on both axes, and each row's zone starts on one side of that
// edge and ends on the other.
const RestingCase kResting[] = {
    {"zone_switched_on", [] { return zone_at(0, false); },
     [](GameObject*& zone) { zone->set_active(true); }, true},
    {"zone_created", [] { return static_cast<GameObject*>(nullptr); },
     [](GameObject*& zone) { zone = zone_at(0); }, true},
    {"zone_moved_onto", [] { return zone_at(30); },
     [](GameObject*& zone) {
         zone->transform().set_position({0, 0, 0});
     },
     true},
    {"zone_moved_away", [] { return zone_at(0); },
     [](GameObject*& zone) {
         zone->transform().set_position({30, 0, 0});
     },
     false},
    // Both sides at rest: only the zone's shape changes.
    {"zone_grown_over", [] { return zone_at(3); },
     [](GameObject*& zone) {
         // At x = 3 the zone begins at 1, clear of the box. A width of 8 moves its edge to -1,
         // which covers the box.
         zone->get_component<engine::BoxCollider>()->set_size({8, 4});
     },
     true},
    {"zone_shrunk_off", [] { return zone_at(2); },
     [](GameObject*& zone) {
         // At x = 2 the zone begins at 0 and overlaps the box. A width of 1 moves its edge to 1.5,
         // clear of it.
         zone->get_component<engine::BoxCollider>()->set_size({1, 4});
     },
     false},
    // The shrunk disc still overlaps the body's box, so the pair is kept and tested again.
    {"round_zone_shrunk_off",
     [] {
         // The box's nearest corner (0.5, 0.5) is 1.5 * sqrt(2) = 2.12 from the centre, so radius
         // 2.2 reaches it and radius 2 does not. At radius 2 the disc's bounding box still begins
         // at 0.
         return round_zone({2, 2}, 2.2f);
     },
     [](GameObject*& zone) { zone->get_component<engine::CircleCollider>()->set_radius(2); },
     false},
};

class RestingBody : public ::testing::TestWithParam<RestingCase> {};

TEST_P(RestingBody, HearsEveryOverlapChangeOfAZone) {
    const RestingCase& c = GetParam();
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* rester = make_box("Rester", {0, 0}, {1, 1}, Kind::dynamic);
    auto* seen = rester->add_component<Recorder>();
    GameObject* zone = c.before();
    // Lets a pair that overlaps from the start form while the body is awake, so that its enter is
    // not mistaken for a result of the change.
    h.step(1);
    auto* body = rester->get_component<engine::Body>();
    body->sleep();
    h.step(2);
    // If the body were still awake, the rest of the test would prove nothing about resting ones.
    ASSERT_TRUE(body->is_sleeping());
    seen->clear();

    c.change(zone);
    h.step(1);
    // Exactly one event in the first step after the change, with no stay beside it.
    EXPECT_EQ(seen->events, std::vector<std::string>{c.inside_after ? "enter Zone" : "exit Zone"});
    seen->clear();
    // Two more steps give two stays if the body is now inside and silence if it is not.
    h.step(2);
    EXPECT_EQ(seen->count("stay"), c.inside_after ? 2 : 0);
    EXPECT_EQ(seen->count("exit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, RestingBody, ::testing::ValuesIn(kResting),
                         [](const auto& info) { return std::string(info.param.name); });
