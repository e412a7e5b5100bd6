/*
 * Plays the young turtle's life beside the hero: waiting, joining by touch or tap, following,
 * bobbing at rest and leaving through the door. Each test builds a Pond, which loads the scene and
 * puts the hero in the water under the child's control, and most then call join_by_tap to get a
 * follower. Tests that need a different young one edit the scene's data before it loads. Sounds,
 * clips and positions are read through the run, the follower's own state through its public
 * fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/DinSwimming.h"
#include "characters/TurtleFllower.h"
#include "engine/core/Time.h"
#include "support/CharacterRun.h"

using dinosea::DinSwimming;
using dinosea::TurtleFllower;
using test_support::CharacterRun;

namespace {

const std::vector<std::string> kHappy = {"1_tort_happy1", "1_tort_happy2", "1_tort_happy3"};

// The run is declared before the two pointers and owns the objects they point to, so they are
// valid only as long as the Pond.
struct Pond {
    explicit Pond(const nlohmann::json& scene = CharacterRun::fixture("follower_wait"))
        : run("follower_wait", scene) {
        hero = run.component<DinSwimming>("Dino");
        young = run.component<TurtleFllower>("Young");
        hero->isLand = false;
        hero->_DinState(DinSwimming::dinCtr::plyerCtr);
        hero->_DinAnim(DinSwimming::dinSkelet::idle);
        run.step();
    }
    // The child taps the waiting young one; the hero does not reach it.
    void join_by_tap() {
        run.tap(run.position("Young"));
        // Longer than the hero's 0.4 s return to idle, so tests start with a resting hero. It also
        // counts as time since joining.
        run.run_for(0.6f);  // the hero goes idle again
    }
    float speed_target() const { return young->followSpeed; }
    CharacterRun run;
    DinSwimming* hero = nullptr;
    TurtleFllower* young = nullptr;
};

nlohmann::json with_young(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json scene = CharacterRun::fixture("follower_wait");
    // The young one is found by its index in the fixture's object list, so reordering
    // follower_wait.json's objects would edit something else.
    change(scene["objects"][3]);
    return scene;
}

}  // namespace

TEST(TurtleFllower, TheHeroTouchingItJoinsWithTheHappySoundATapJoinsSilentlyAndOnlyOnce) {
    {
        Pond p;
        // The finger follows the young one as it drifts about, and the hero swims into it.
        p.run.finger_down(p.run.position("Young"));
        // Ends as soon as it joins, or after 180 moves, so a failure to join shows up in the
        // checks below instead of looping forever.
        for (int frame = 0; frame < 180 && !p.young->isFollow; ++frame)
            p.run.finger_move(p.run.position("Young"));
        EXPECT_TRUE(p.young->isFollow);
        EXPECT_EQ(p.young->_Turtle(), TurtleFllower::turtleState::followerSwim);
        EXPECT_EQ(p.run.starts_of_any(kHappy), 1u);
    }
    Pond p;
    p.join_by_tap();
    EXPECT_TRUE(p.young->isFollow);
    EXPECT_EQ(p.run.starts_of_any(kHappy), 0u);
    EXPECT_EQ(p.run.clip("Young"), "youyong_youxian");
    // Its shape is off now: neither the hero nor another tap makes it join again.
    p.run.hold(p.run.position("Young"), 2);
    p.run.finger_up();
    EXPECT_EQ(p.run.starts_of_any(kHappy), 0u);
}

TEST(TurtleFllower, ItFollowsFastWhileTheHeroSwimsSlowWhileItRestsAndKeepsOnOtherwise) {
    Pond p;
    p.join_by_tap();
    auto* skeleton = p.run.component<engine::SkeletonAnimation>("Young/Look");
    struct Case {
        const char* hero_does;
        std::function<void()> act;
        float speed_target;
        float time_scale;
    };
    // The cases share one Pond and run in this order: the first leaves the finger down, and the
    // second lifts it before waiting.
    const Case cases[] = {
        {"swims",
         [&] {
             p.run.hold({8, -3, 0}, 1);
         },
         10, 1},
        {"rests",
         [&] {
             p.run.finger_up();
             p.run.run_for(1);
         },
         0.5f, 0.5f},
        {"plays a scripted state",
         [&] {
             p.hero->_DinAnim(DinSwimming::dinSkelet::happy);
             p.run.run_for(1);
         },
         0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero_does);
        c.act();
        EXPECT_EQ(p.speed_target(), c.speed_target);
        EXPECT_FLOAT_EQ(skeleton->time_scale, c.time_scale);
    }
    // Whatever the hero does, the young one stays close to its follow point.
    EXPECT_LT(test_support::distance(p.run.position("Young"), p.run.position("Dino/FollowPoint")),
              1.5f);
}

TEST(TurtleFllower, BesideTheRestingHeroItBobsWithPeaksNearOne) {
    Pond p;
    p.join_by_tap();
    ASSERT_TRUE(p.run.run_until([&] { return p.young->isIdleUp; }, 20));
    // Both extremes start at 0 and widen over 12 s of samples. The peaks must then lie between
    // 0.999 and 1.021 on either side.
    float low = 0, high = 0;
    for (double end = engine::Time::now() + 12; engine::Time::now() < end;) {
        p.run.step();
        low = std::min(low, p.young->upIdleSpeed);
        high = std::max(high, p.young->upIdleSpeed);
    }
    EXPECT_NEAR(high, 1.01f, 0.011f);
    EXPECT_NEAR(low, -1.01f, 0.011f);
    // It bobs until the hero swims again.
    p.run.hold({8, -3, 0}, 0.2f);
    EXPECT_FALSE(p.young->isIdleUp);
}

TEST(TurtleFllower, AWaitingYoungOnePutOutsideItsRangeSwimsBackInsteadOfTrembling) {
    // The young one starts at x 8, right of its range, which runs from 1 to 5 as the checks below
    // use it.
    Pond p(with_young([](nlohmann::json& y) { y["position"] = {8, -2, 0}; }));
    p.run.run_for(3);
    // After 3 s it must be left of 8 - 1.25 = 6.75; one that trembles on the spot would still be
    // near 8.
    EXPECT_LT(p.run.position("Young").x, 8 - 0.5f * 2.5f);
    EXPECT_TRUE(p.run.run_until([&] { return p.run.position("Young").x < 5; }, 10));
    float x = p.run.position("Young").x;
    p.run.run_for(12);  // patrols within the range from now on
    EXPECT_GE(p.run.position("Young").x, 1 - 0.05f);
    EXPECT_LE(p.run.position("Young").x, 5 + 0.05f);
    // Staying within the range is not enough: a different x shows that it has not simply stopped
    // there.
    EXPECT_NE(p.run.position("Young").x, x);
}

TEST(TurtleFllower, SentOffItSwimsRightAtFourUnitsASecondLevellingOut) {
    Pond p;
    p.join_by_tap();
    // The flags, sound and rotation are set before the state, because entering the state starts
    // the swim sound at once: the check follows without a step.
    p.young->isFollow = false;
    p.young->isDoor = true;
    p.young->swimAudios = {"bro_swim1"};
    p.run.object("Young")->transform().set_rotation(40);  // as the door script leaves it
    p.young->_Turtle(TurtleFllower::turtleState::end);
    EXPECT_TRUE(p.run.sounding("bro_swim1"));
    // The first 3 s let it level out from 40 degrees, so the next second measures purely rightward
    // travel.
    p.run.run_for(3);
    float x = p.run.position("Young").x;
    p.run.run_for(1);
    EXPECT_NEAR(p.run.position("Young").x - x, 4, 0.1f);
    EXPECT_NEAR(p.run.heading("Young"), 0, 1);
}

TEST(TurtleFllower, TheSwimSoundStartsOnlyWhenHeldAtTheDoor) {
    Pond p;
    p.young->swimAudios = {"bro_swim1"};
    p.join_by_tap();
    EXPECT_FALSE(p.run.sounding("bro_swim1"));
    // Leaves followerSwim, which joining set, so that the same state can be entered again with
    // isDoor on.
    p.young->_Turtle(TurtleFllower::turtleState::idle);
    p.young->isDoor = true;
    p.young->_Turtle(TurtleFllower::turtleState::followerSwim);
    EXPECT_TRUE(p.run.sounding("bro_swim1"));
}

TEST(TurtleFllower, TheKindWithoutAYoungOneChangesStateButNeverItsClip) {
    Pond p(with_young([](nlohmann::json& y) {
        auto& fields = y["components"][0]["fields"];
        fields["sceneIndex"] = 1;
        // Empty clip names stand for a kind that has nothing to play, so state changes must leave
        // the current clip alone.
        for (const char* clip : {"idleClip", "swimClip", "happyClip"}) fields[clip] = "";
        fields["happySounds"] = nlohmann::json::array();
    }));
    std::string before = p.run.clip("Young");
    p.join_by_tap();
    p.young->_Turtle(TurtleFllower::turtleState::happy);
    p.run.run_for(4);
    EXPECT_EQ(p.run.clip("Young"), before);
}

TEST(TurtleFllower, WithoutAScreenMarkerJoiningWarnsOnceAndStillShowsTheDoorMarker) {
    Pond p;
    p.join_by_tap();
    EXPECT_TRUE(p.run.h.logged("no headAnte marker"));
    // Joining was about 0.6 s ago, too early for the door marker; the wait below brings it to
    // about 1.1 s.
    EXPECT_FALSE(p.run.object("DoorHead")->active_self());
    p.run.run_for(0.5f);  // a second after joining
    EXPECT_TRUE(p.run.object("DoorHead")->active_self());
}
