/*
 * Checks the scripted dive that opens a level, once for each of five creatures and once for a
 * scene whose index matches none. kCreatures gives each fixture its way of reading the animation
 * state and the states expected, so the same test bodies serve creatures with unrelated controller
 * classes. DiveRun adds access to the creature, the dive and the creature's velocity. Each wait
 * moves game time forward and returns the moment its condition held, so the waits must follow the
 * order in which the events happen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "characters/AcalephSwimming.h"
#include "characters/CrocoCtr.h"
#include "characters/PenguinCtr.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/SharkCtr.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "levels/common/StartJumpWater.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"

using dinosea::StartJumpWater;

namespace {

// One creature of the dive-in table, as its fixture holds it.
struct Creature {
    // Names the scene to load and also becomes the suffix of the test name, so it must be unique
    // and hold only letters, digits and underscores.
    const char* fixture;
    // The creature's animation state, as its number.
    std::function<int(engine::GameObject&)> anim;
    // Expected states as numbers: once the dive is over, while the entry zone pushes, and when
    // control returns with the finger down or lifted.
    int afterDive, knockBack, fingerDown, fingerUp;
};

// GoogleTest finds this overload by argument lookup and prints the fixture name in place of the
// struct's raw bytes.
void PrintTo(const Creature& c, std::ostream* os) {
    *os << c.fixture;
}

// Wraps a pointer to a controller's state member in a function that hides the controller's type,
// so different classes fit one table. It gives -1 if the object lacks that controller.
template <class Ctr, class Anim>
std::function<int(engine::GameObject&)> AnimOf(Anim Ctr::*state) {
    return [state](engine::GameObject& g) {
        auto* c = g.get_component<Ctr>();
        return c ? static_cast<int>(c->*state) : -1;
    };
}

// The five animation enums are separate types; as plain ints they can share the table's columns.
template <class E>
int N(E value) {
    return static_cast<int>(value);
}

using Turtle = dinosea::SeaTurtleCtr::seaTurtleAnim;
using Jelly = dinosea::AcalephSwimming::AcaleAnimType;
using Peng = dinosea::PenguinCtr::penguinAnim;
using Shark = dinosea::SharkCtr::shakeAnim;
using Croc = dinosea::CrocoCtr::crocoAnim;

// Each row expects the same state after the dive as after a lifted finger: the creature's idling
// in water, which the penguin and the crocodile list separately under idleWater and waterIdle.
const Creature kCreatures[] = {
    {"dive_turtle", AnimOf<dinosea::SeaTurtleCtr>(&dinosea::SeaTurtleCtr::_seaTurtleAnim),
     N(Turtle::idle), N(Turtle::swimNoMove), N(Turtle::swimming), N(Turtle::idle)},
    {"dive_jellyfish", AnimOf<dinosea::AcalephSwimming>(&dinosea::AcalephSwimming::_acaleAnim),
     N(Jelly::idle), N(Jelly::swimNoMove), N(Jelly::swimming), N(Jelly::idle)},
    {"dive_penguin", AnimOf<dinosea::PenguinCtr>(&dinosea::PenguinCtr::_penguinAnim),
     N(Peng::idleWater), N(Peng::swimNoMove), N(Peng::swiming), N(Peng::idleWater)},
    {"dive_shark", AnimOf<dinosea::SharkCtr>(&dinosea::SharkCtr::_shakeAnim), N(Shark::idle),
     N(Shark::swimNoMove), N(Shark::swim), N(Shark::idle)},
    {"dive_crocodile", AnimOf<dinosea::CrocoCtr>(&dinosea::CrocoCtr::_crocoAnim),
     N(Croc::waterIdle), N(Croc::swimNoMove), N(Croc::swim), N(Croc::waterIdle)},
};

// A run of one dive-in fixture: the creature is the object "Creature", the entry zone "Dive In".
class DiveRun : public level_test::FixtureRun {
  public:
    using FixtureRun::FixtureRun;

    engine::GameObject& creature() { return *object("Creature"); }
    // Asks through the shared SteeredCharacter type, so it works for all five controllers. State 0
    // means the child steers; any other value means the creature is held by something else.
    bool player_controls() {
        return creature().get_component<dinosea::SteeredCharacter>()->control_state_value() == 0;
    }
    StartJumpWater& dive() { return *component<StartJumpWater>("Dive In"); }
    engine::Vec2 velocity() { return creature().get_component<engine::Body>()->velocity(); }
};

// The tolerance for event times, since a condition is noticed only at the end of a frame.
constexpr double kFrame = level_test::FixtureRun::kFrame;

class DiveIn : public ::testing::TestWithParam<Creature> {};

}  // namespace

TEST_P(DiveIn, DivesAlongThePathAndIsHandedToTheChildTwoSecondsIn) {
    const Creature& c = GetParam();
    DiveRun run(c.fixture);
    engine::Vec3 p0 = run.position("Dive Path/P0");
    engine::Vec3 p3 = run.position("Dive Path/P3");
    // A time limit that runs out gives an empty result, so each wait is asserted before its value
    // is read.
    auto taken = run.when([&] { return !run.player_controls(); }, 0.3f);
    ASSERT_TRUE(taken) << "the dive takes the creature";
    EXPECT_NEAR(test_support::distance(run.position("Creature"), p0), 0, 0.3f);
    // The dive takes hold 0.1 s after the scene starts, so the start is worked back from that
    // moment. All later times in this test are measured from it.
    double t0 = *taken - 0.1;  // the scene's start

    auto splash = run.when([] { return test_support::count_named("Splash") > 0; }, 1);
    ASSERT_TRUE(splash);
    EXPECT_NEAR(*splash - t0, 0.8, kFrame);
    auto dive_sound = run.when_started("1_tort_dive", 1);
    ASSERT_TRUE(dive_sound);
    EXPECT_NEAR(*dive_sound - t0, 0.95, kFrame);
    // The dive still holds the creature at 0.95 s, which makes the wait for the handover below
    // meaningful.
    EXPECT_FALSE(run.player_controls());

    auto handed = run.when([&] { return run.player_controls(); }, 2);
    ASSERT_TRUE(handed);
    EXPECT_NEAR(*handed - t0, 2.0, kFrame);
    EXPECT_TRUE(run.dive().isAdd);
    EXPECT_EQ(c.anim(run.creature()), c.afterDive);
    EXPECT_NEAR(test_support::distance(run.position("Creature"), p3), 0, 0.5f)
        << "the creature ended the path at its last point";
    EXPECT_TRUE(run.sounding("amb_water"));
    EXPECT_FALSE(run.sounding("1_exit_water"));
    // The dive must have kept this creature's own body, the one the entry zone later pushes.
    EXPECT_EQ(run.dive().addRigi.get(), run.creature().get_component<engine::Body>());

    auto music = run.when_started("bgm2", 1);
    ASSERT_TRUE(music);
    EXPECT_NEAR(*music - t0, 2.1, kFrame);
    auto splash_gone = run.when([] { return test_support::count_named("Splash") == 0; }, 2);
    ASSERT_TRUE(splash_gone);
    // The splash appears at 0.8 s and lasts 2 s. Both its start and its end can be noticed late,
    // hence two frames of slack.
    EXPECT_NEAR(*splash_gone - t0, 2.8, 2 * kFrame);
}

// The creature crosses the entry zone on its way down; only once it is the child's does the
// zone push it away, and 0.7 s after it left the zone the child has it back: swimming if the
// finger is still down, idling if it was lifted.
TEST_P(DiveIn, TheEntryZonePushesTheCreatureAwayOnlyAfterTheDiveAndReleasesItLater) {
    const Creature& c = GetParam();
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "finger held" : "finger lifted");
        DiveRun run(c.fixture);
        // Waits for the dive to finish, because the zone must stay inactive while the creature
        // crosses it on the way down.
        ASSERT_TRUE(run.when([&] { return run.dive().isAdd; }, 3));
        EXPECT_EQ(run.starts_of("2_jellyfish_hitoff"), 0u) << "no push during the dive";
        EXPECT_TRUE(run.player_controls());

        std::optional<double> left;
        dinosea::Collider2DEvent::Get(run.object("Dive In"))
            ->Event_TriggerExit2D.Add(&run.dive(), [&](engine::GameObject*, engine::Collider& o) {
                // Other colliders may leave the zone too, so only the creature's exit sets the
                // time.
                if (&o.game_object() == &run.creature()) left = engine::Time::now();
            });

        engine::Vec3 zone = run.position("Dive In");
        // The finger on the zone steers the creature back into it, which is what sets off the
        // push.
        run.finger_down(zone);
        auto pushed = run.when_started("2_jellyfish_hitoff", 4);
        ASSERT_TRUE(pushed) << "the creature swam into the entry zone";
        EXPECT_FALSE(run.player_controls());
        EXPECT_EQ(c.anim(run.creature()), c.knockBack);
        float mirror = run.creature().transform().local_scale().y;
        // Lifted while the creature is still being pushed, so the controller has to look at the
        // finger's state when control returns, not at the moment of lifting.
        if (!held) run.finger_up();
        // Two frames give the physics body time to take on the push before its velocity is read.
        run.step(2);
        engine::Vec2 v = run.velocity();
        EXPECT_LT(v.y, -1) << "pushed down";
        // Multiplying by the mirroring lets one check serve both facings: with a mirror of -1, a
        // sideways speed of -2 gives 2 and passes.
        EXPECT_GT(v.x * mirror, 0.5f) << "pushed sideways by its mirroring";

        ASSERT_TRUE(run.when([&] { return left.has_value(); }, 3)) << "pushed out of the zone";
        // Leaving the zone does not return control by itself; the 0.7 s delay is counted from
        // here.
        EXPECT_FALSE(run.player_controls());
        auto back = run.when([&] { return run.player_controls(); }, 2);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back - *left, 0.7, 2 * kFrame);
        EXPECT_EQ(c.anim(run.creature()), held ? c.fingerDown : c.fingerUp);
        // In the other case the finger is already up.
        if (held) run.finger_up();
    }
}

INSTANTIATE_TEST_SUITE_P(StartJumpWater, DiveIn, ::testing::ValuesIn(kCreatures),
                         [](const auto& info) { return std::string(info.param.fixture); });

// A scene whose index names no creature still splashes, sounds and starts its music on time,
// and its entry zone pushes nothing.
TEST(StartJumpWater, AnIndexWithoutACreatureMovesNothingButKeepsTheTimetable) {
    // Reuses the turtle's scene and changes only the index, so any difference in behaviour comes
    // from that index.
    nlohmann::json scene = level_test::LevelRun::Fixture("dive_turtle");
    for (auto& o : scene["objects"])
        if (o["name"] == "Dive In") o["components"][1]["fields"]["screneIndex"] = 7;
    DiveRun run("dive_nobody", scene);
    engine::Vec3 start = run.position("Creature");
    double t0 = engine::Time::now();
    auto dive_sound = run.when_started("1_tort_dive", 1.5f);
    ASSERT_TRUE(dive_sound);
    EXPECT_GT(test_support::count_named("Splash"), 0u);
    auto music = run.when_started("bgm2", 2);
    ASSERT_TRUE(music);
    // The same gap as in an ordinary dive: 2.1 - 0.95 = 1.15 s between the dive sound and the
    // music.
    EXPECT_NEAR(*music - *dive_sound, 1.15, kFrame);
    EXPECT_LT(*dive_sound - t0, 1);
    EXPECT_TRUE(run.dive().isAdd);
    EXPECT_TRUE(run.sounding("amb_water"));
    EXPECT_TRUE(run.player_controls());
    // Compared exactly, not within a tolerance: with no creature chosen, nothing may move the
    // turtle at all.
    EXPECT_EQ(run.position("Creature").x, start.x);
    EXPECT_EQ(run.position("Creature").y, start.y);

    run.finger_down(run.position("Dive In"));
    // Reaching the zone's middle proves that the turtle really entered it; otherwise the missing
    // push below would show nothing.
    EXPECT_TRUE(run.when(
        [&] {
            return test_support::distance(run.position("Creature"), run.position("Dive In")) < 0.5f;
        },
        4))
        << "the turtle swims through the entry zone";
    run.finger_up();
    // Another second gives a late push time to show itself before the sounds are counted.
    run.run_for(1);
    EXPECT_EQ(run.starts_of("2_jellyfish_hitoff"), 0u);
    EXPECT_TRUE(run.player_controls());
    EXPECT_EQ(run.h.count_logged(engine::LogKind::Error), 0u);
}
