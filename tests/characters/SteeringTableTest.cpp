/*
 * Holds the swimming characters to one set of steering rules. Each row of swimmers() describes a
 * character through plain numbers and small functions, because the characters have their own state
 * enums and setters. The Steering fixture loads the row's scene, hands the character over and
 * steps once, and each TEST_P then runs for each row. Tests that try several situations call
 * fresh() between them, so that no position, finger or state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/AcalephSwimming.h"
#include "characters/CrocoCtr.h"
#include "characters/DinSwimming.h"
#include "characters/PenguinCtr.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/SharkCtr.h"
#include "support/CharacterRun.h"

using dinosea::AcalephSwimming;
using dinosea::CrocoCtr;
using dinosea::DinSwimming;
using dinosea::PenguinCtr;
using dinosea::SeaTurtleCtr;
using dinosea::SharkCtr;
using dinosea::SteeredCharacter;
using test_support::CharacterRun;
using test_support::distance;

namespace {

// One swimming character as the steering table sees it: its fixture, how a level script hands
// it to the child in the water, and how its control and animation states read as numbers.
struct Swimmer {
    const char* name;
    const char* fixture;
    const char* path;
    // Called once on a new run, before its first step. It is empty for characters whose scene
    // already starts them in the water under the child's control.
    std::function<void(CharacterRun&)> hand_over;
    // Takes the control state as a number and casts it to the character's own enum, so the numbers
    // must mean the same in each of those enums.
    std::function<void(CharacterRun&, int)> set_control;
    std::function<int(CharacterRun&)> anim;
    // The swim and idle values come from the character's own animation enum and differ between
    // rows: the hero swims in 1 and idles in 0, the crocodile swims in 2 and idles in 3.
    int swim;
    int idle;
    const char* idle_clip;
    // Seconds from lifting the finger to the idle animation; the delay tests compute their waiting
    // times from it.
    float idle_return;
    // Whether the character flips when it faces left. The mirroring check is left out for one that
    // turns instead.
    bool mirrors;
    // The swimming area's edge a finger beyond it is checked against: the side bound at x 12,
    // or (the jellyfish) only the ceiling at height 2.
    bool ceiling_only = false;
    // Whether a finger down counts as held outside player control (not for the jellyfish).
    bool presses_off_player = true;
};

template <class C>
C& ctr(CharacterRun& run, const char* path) {
    // The pointer is not checked, so the path must name an object in the row's fixture that
    // carries this component.
    return *run.component<C>(path);
}

const std::vector<Swimmer>& swimmers() {
    static const std::vector<Swimmer> rows = {
        {"hero", "hero_swim", "Dino",
         [](CharacterRun& r) {
             auto& c = ctr<DinSwimming>(r, "Dino");
             // The land flag is cleared before the states are set, so the hero counts as a swimmer
             // by the first step.
             c.isLand = false;
             c._DinState(DinSwimming::dinCtr::plyerCtr);
             c._DinAnim(DinSwimming::dinSkelet::idle);
         },
         [](CharacterRun& r, int v) {
             ctr<DinSwimming>(r, "Dino")._DinState(static_cast<DinSwimming::dinCtr>(v));
         },
         [](CharacterRun& r) { return static_cast<int>(ctr<DinSwimming>(r, "Dino")._DinAnim()); },
         1, 0, "youzhuang_idle", 0.4f, true},
        {"turtle", "turtle_swim", "Turtle", [](CharacterRun&) {},
         [](CharacterRun& r, int v) {
             ctr<SeaTurtleCtr>(r, "Turtle")
                 ._SeaTurtleState(static_cast<SeaTurtleCtr::seaTurtleState>(v));
         },
         [](CharacterRun& r) {
             return static_cast<int>(ctr<SeaTurtleCtr>(r, "Turtle")._SeaTurtleAnim());
         },
         1, 0, "youyong_idle", 0.3f, true},
        {"shark", "shark_swim", "Shark", [](CharacterRun&) {},
         [](CharacterRun& r, int v) {
             ctr<SharkCtr>(r, "Shark")._ShakeState(static_cast<SharkCtr::shakeState>(v));
         },
         [](CharacterRun& r) { return static_cast<int>(ctr<SharkCtr>(r, "Shark")._ShakeAnim()); },
         1, 0, "idle", 0.3f, true},
        {"crocodile", "croc_swim", "Crocodile",
         [](CharacterRun& r) {
             auto& c = ctr<CrocoCtr>(r, "Crocodile");
             c.isLand = false;
             c._CrocoAnim(CrocoCtr::crocoAnim::waterIdle);
         },
         [](CharacterRun& r, int v) {
             ctr<CrocoCtr>(r, "Crocodile")._CrocoState(static_cast<CrocoCtr::crocoState>(v));
         },
         [](CharacterRun& r) {
             return static_cast<int>(ctr<CrocoCtr>(r, "Crocodile")._CrocoAnim());
         },
         2, 3, "idle_shuixia", 0.3f, true},
        {"penguin", "penguin_swim", "Penguin",
         [](CharacterRun& r) {
             auto& c = ctr<PenguinCtr>(r, "Penguin");
             c.isLand = false;
             c._PenguinAnim(PenguinCtr::penguinAnim::idleWater);
         },
         [](CharacterRun& r, int v) {
             ctr<PenguinCtr>(r, "Penguin")._PenguinCtr(static_cast<PenguinCtr::penguinCtr>(v));
         },
         [](CharacterRun& r) {
             return static_cast<int>(ctr<PenguinCtr>(r, "Penguin")._PenguinAnim());
         },
         3, 1, "09_shuixia_idle", 0.4f, true},
        // The jellyfish turns instead of mirroring and has only a ceiling; in the deep (below
        // height 0) it glows, so its turn into idle is the glowing one.
        {"jellyfish", "jelly_swim", "Jellyfish", [](CharacterRun&) {},
         [](CharacterRun& r, int v) {
             ctr<AcalephSwimming>(r, "Jellyfish")
                 ._AcaleCtr(static_cast<AcalephSwimming::AcaleCtr>(v));
         },
         [](CharacterRun& r) {
             return static_cast<int>(ctr<AcalephSwimming>(r, "Jellyfish")._AcaleAnim());
         },
         1, 0, "1xuanzhuan_fagu", 0.4f, false, true, false},
    };
    return rows;
}

class Steering : public ::testing::TestWithParam<Swimmer> {
  protected:
    void SetUp() override { fresh(); }
    void fresh() {
        // The old run is destroyed before the next is built; assigning alone would construct the
        // second while the first still exists.
        run.reset();
        run = std::make_unique<CharacterRun>(GetParam().fixture);
        GetParam().hand_over(*run);
        run->step();
    }
    SteeredCharacter& character() {
        // Looked up by the shared base class, which lets the tests read tempSpeed and isPress
        // without knowing the character.
        return *run->object(GetParam().path)->get_component<SteeredCharacter>();
    }
    int anim() { return GetParam().anim(*run); }
    engine::Vec3 where() { return run->position(GetParam().path); }
    std::unique_ptr<CharacterRun> run;
};

// GoogleTest finds this by argument type and prints the row's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Swimmer& s, std::ostream* os) {
    *os << s.name;
}

// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique,
// so a new row's name must keep to that.
std::string row_name(const ::testing::TestParamInfo<Swimmer>& info) {
    return info.param.name;
}

}  // namespace

TEST_P(Steering, AHeldFingerIsFacedOnEitherSideAndReached) {
    const char* path = GetParam().path;
    struct Side {
        engine::Vec3 target;
        float heading;
        bool mirrored;
    };
    for (Side side : {Side{{10, -2, 0}, 0, false}, Side{{-10, -2, 0}, 180, true}}) {
        SCOPED_TRACE(side.target.x);
        fresh();
        // The finger is still down after this call, so the character keeps swimming towards the
        // target until finger_up below.
        run->hold(side.target, 1);
        EXPECT_EQ(anim(), GetParam().swim);
        float h = run->heading(path);
        // The remainder folds the difference into -180 to 180, so headings on both sides of the
        // wrap compare well: -175 against 180 differs by -355, which becomes 5.
        EXPECT_LT(std::fabs(std::remainder(h - side.heading, 360.0f)), 30) << h;
        if (GetParam().mirrors) {
            EXPECT_EQ(run->upside_mirrored(path), side.mirrored);
        }
        EXPECT_TRUE(run->run_until([&] { return distance(where(), side.target) < 1.5f; }, 3));
        run->finger_up();
    }
}

// A finger held still is reached within 2 s and then stayed at: the character comes to rest
// within a body length of it instead of circling it, and does not roll over while it waits.
TEST_P(Steering, AFingerHeldStillIsReachedAndTheCharacterSettlesThere) {
    const char* path = GetParam().path;
    constexpr float kBodyLength = 2;
    for (engine::Vec3 offset : {engine::Vec3{6, 0, 0}, engine::Vec3{-6, 0, 0},
                                engine::Vec3{0, -2.5f, 0}, engine::Vec3{0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "finger at " << offset.x << ", " << offset.y);
        fresh();
        engine::Vec3 finger = where() + offset;
        run->finger_down(finger);
        // The settling checks below make sense only after arrival, so a character that never gets
        // there ends the test here.
        ASSERT_TRUE(run->run_until([&] { return distance(where(), finger) < kBodyLength; }, 2));
        // One change of mirroring is the turn towards the finger; rolling over is more.
        bool mirrored = run->upside_mirrored(path);
        int mirror_changes = 0;
        float farthest = 0;
        float heading = 0;
        // 180 frames are 3 s. A flip is allowed in the first 60 frames only, and the heading noted
        // at frame 120 is compared with the one at the end to show that turning has stopped.
        for (int frame = 0; frame < 180; ++frame) {
            run->step();
            farthest = std::max(farthest, distance(where(), finger));
            if (run->upside_mirrored(path) != mirrored) {
                mirrored = !mirrored;
                ++mirror_changes;
                EXPECT_LT(frame, 60) << "still rolling over after 1 s";
            }
            if (frame == 120) heading = run->heading(path);
        }
        EXPECT_LE(mirror_changes, 1);
        EXPECT_LT(farthest, kBodyLength);
        EXPECT_LT(std::fabs(std::remainder(run->heading(path) - heading, 360.0f)), 15)
            << "still turning in the last second";
        EXPECT_LT(character().tempSpeed, 0.5f) << "still moving after 3 s";
        run->finger_up();
    }
}

TEST_P(Steering, AFingerOutsideTheBoundsLeavesTheCharacterAtTheEdge) {
    if (GetParam().ceiling_only) {
        run->hold({0, 40, 0}, 4);
        // Held before each step's move, so it pokes out by at most one step.
        EXPECT_LE(where().y, 2.0f + 0.15f) << "held at the ceiling";
        // The lower limit matters as much as the upper one: a character that never moved would
        // also be below the ceiling.
        EXPECT_GT(where().y, 1.0f) << "and it got there";
        return;
    }
    // The finger is far beyond the side bound at 12. The character may overshoot it by 0.3 and
    // must have passed 9, which shows that it swam there.
    run->hold({40, -2, 0}, 4);
    EXPECT_LE(where().x, 12.0f + 0.3f);
    EXPECT_GT(where().x, 9.0f);
}

TEST_P(Steering, LiftingTheFingerReturnsToIdleAfterTheDelay) {
    run->hold({7, -2, 0}, 0.5f);
    run->finger_up();
    // The two checks bracket the delay. For the hero's 0.4 s they fall at 0.34 s, still swimming,
    // and at about 0.44 s, idle.
    run->run_for(GetParam().idle_return - 0.06f);
    EXPECT_EQ(anim(), GetParam().swim);
    run->run_for(0.1f);
    EXPECT_EQ(anim(), GetParam().idle);
    EXPECT_EQ(run->clip(GetParam().path), GetParam().idle_clip);
}

TEST_P(Steering, AFingerDownAgainBeforeTheDelayKeepsSwimming) {
    run->hold({7, -2, 0}, 0.5f);
    run->finger_up();
    run->run_for(GetParam().idle_return / 2);
    // Held for 1 s, longer than any delay in the table, so the check comes after the first lift's
    // return to idle would have been due.
    run->hold({7, -2, 0}, 1);
    EXPECT_EQ(anim(), GetParam().swim);
}

TEST_P(Steering, ATouchOnAClickPropNeitherSteersNorHoldsTheFinger) {
    engine::Vec3 start = where();
    run->hold(run->position("Shell"), 1);
    EXPECT_EQ(anim(), GetParam().idle);
    EXPECT_LT(distance(where(), start), 0.5f);
    // The touch belongs to the prop, so the character must not even record a finger as held.
    EXPECT_FALSE(character().isPress);
}

TEST_P(Steering, SystemAndCameraControlLeaveTheStateToScripts) {
    for (int control : {1, 2}) {
        SCOPED_TRACE(control);
        // A new run for each control state, as the hold below would otherwise start from where the
        // last one ended.
        fresh();
        GetParam().set_control(*run, control);
        run->hold({7, -2, 0}, 1);
        EXPECT_EQ(anim(), GetParam().idle);
        // The animation stays idle in both control states for all rows, but whether the finger is
        // recorded depends on the character.
        EXPECT_EQ(character().isPress, GetParam().presses_off_player);
        run->finger_up();
        // Waits past the longest idle delay, so a change of state triggered by the lift would have
        // happened by now.
        run->run_for(1);
        EXPECT_EQ(anim(), GetParam().idle);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, Steering, ::testing::ValuesIn(swimmers()), row_name);
