/*
 * Checks the sea turtle's chase speed, tap hint, heading bounds and beach crawl by driving it with
 * simulated touches, raised contact events and direct field writes. Turtle wraps the running scene
 * and offers two starting points: into_chase for tap and speed tests, on_beach for crawling.
 * Several behaviours run on delays, so the tests wait just short of or just past a delay and read
 * the fields in between.
 */
#include <gtest/gtest.h>

#include "characters/SeaTurtleCtr.h"
#include "engine/core/Time.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "support/CharacterRun.h"
#include "support/SceneQueries.h"

using dinosea::SeaTurtleCtr;
using Anim = SeaTurtleCtr::seaTurtleAnim;
using Ctr = SeaTurtleCtr::seaTurtleState;
using test_support::CharacterRun;

namespace {

const std::vector<std::string> kCrawl = {"1_tort_craw1", "1_tort_craw2", "1_tort_craw3",
                                         "1_tort_craw4"};

struct Turtle {
    explicit Turtle(const char* fixture) : run(fixture) {
        turtle = run.component<SeaTurtleCtr>("Turtle");
    }
    // What the shark chase does: chase mode under system control, swimming at its own pace.
    void into_chase(float speed) {
        // Control, mode and speeds are in place before swimming starts. The tap tests count on 6
        // as the cap for boosts and 3 as the floor where the decay ends, with tempSpeed as the
        // live value between them.
        turtle->_SeaTurtleState(Ctr::systemStr);
        turtle->isChase = true;
        turtle->moveSpeed = 6;
        turtle->chaseMinSpeed = 3;
        turtle->tempSpeed = speed;
        turtle->_SeaTurtleAnim(Anim::swimming);
        run.step();
    }
    void on_beach() {
        turtle->_SeaTurtleAnim(Anim::landIdle);
        run.step();
    }
    float speed() const { return turtle->tempSpeed; }
    CharacterRun run;
    SeaTurtleCtr* turtle = nullptr;
};

}  // namespace

TEST(SeaTurtleCtr, AChaseTapBoostsBelowTheCapThenDecaysToTheFloor) {
    struct Case {
        float start;
        float after_tap;
    };
    // Below the cap a tap adds the whole boost (overshooting by less than one); at or above it
    // adds nothing, but the decay still starts 0.3 s later.
    for (Case c : {Case{4, 5}, Case{5.5f, 6.5f}, Case{6, 6}, Case{7, 7}}) {
        SCOPED_TRACE(c.start);
        Turtle t("turtle_swim");
        t.into_chase(c.start);
        t.run.tap({5, -2, 0});
        EXPECT_FLOAT_EQ(t.speed(), c.after_tap);
        // The two waits bracket the 0.3 s delay. Starting at 4, a tap gives 5, which still holds
        // after 0.2 s; by 0.35 s one decay step has made it 4.5. Steps of 0.5 then follow until
        // the speed is at or below 3, and the last check allows less than one step of overshoot.
        t.run.run_for(0.2f);
        EXPECT_FLOAT_EQ(t.speed(), c.after_tap);
        t.run.run_for(0.15f);
        EXPECT_FLOAT_EQ(t.speed(), c.after_tap - 0.5f);
        t.run.run_for(3);
        EXPECT_LE(t.speed(), 3);
        EXPECT_GT(t.speed(), 3 - 0.5f);
    }
}

TEST(SeaTurtleCtr, ATapDuringTheDecayLeavesOneDecayChain) {
    Turtle t("turtle_swim");
    t.into_chase(4);
    t.run.tap({5, -2, 0});
    t.run.run_for(0.45f);
    // The first tap's decay is already running at 0.45 s, so this tap has to replace it and not
    // add a second one.
    t.run.tap({5, -2, 0});
    t.run.run_for(0.5f);
    float a = t.speed();
    t.run.run_for(0.1f);
    // One chain takes off 0.5 each 0.1 s; two running side by side would take off 1. The speed is
    // still above the floor here, so a step is due.
    EXPECT_NEAR(a - t.speed(), 0.5f, 1e-4f);
}

TEST(SeaTurtleCtr, TheChaseHintShowsAfterASecondWithoutTapsAndTheThirdTapHidesIt) {
    {
        // The inner block destroys this scene before the next one is built.
        Turtle t("turtle_swim");
        engine::GameObject* hint = t.run.object("Hint");
        t.into_chase(4);
        t.run.run_for(1.1f);
        EXPECT_TRUE(hint->active_self());
        for (int i = 0; i < 3; ++i) t.run.tap({5, -2, 0});
        EXPECT_FALSE(hint->active_self());
    }
    // Two quick taps before the second is out: the hint never shows.
    Turtle quick("turtle_swim");
    quick.into_chase(4);
    for (int i = 0; i < 2; ++i) quick.run.tap({5, -2, 0});
    quick.run.run_for(1.5f);
    EXPECT_FALSE(quick.run.object("Hint")->active_self());
}

TEST(SeaTurtleCtr, InChaseModeAFingerUpNeverIdles) {
    Turtle t("turtle_swim");
    t.turtle->isChase = true;
    t.run.hold({5, -2, 0}, 0.5f);
    t.run.finger_up();
    // A second is well past the 0.3 s in which the turtle otherwise goes idle after a lift.
    t.run.run_for(1);
    EXPECT_EQ(t.turtle->_SeaTurtleAnim(), Anim::swimming);
    EXPECT_EQ(t.run.clip("Turtle"), "youyong_yansu");
}

TEST(SeaTurtleCtr, FloorAndCeilingContactsSetTheChaseBoundsAndReleaseThemASecondLater) {
    Turtle t("turtle_swim");
    engine::GameObject* floor = engine::GameObject::create("Floor");
    floor->set_tag("Down");
    engine::GameObject* ceiling = engine::GameObject::create("Ceiling");
    ceiling->set_tag("Up");
    auto* relay = dinosea::Collider2DEvent::Get(t.run.object("Turtle"));
    // Raises the contact event on the turtle's relay directly, so no real collision is needed: the
    // other object only has to carry the right tag.
    auto touch = [&](engine::GameObject* other, bool begin) {
        engine::Contact c;
        c.other_object = other;
        (begin ? relay->Event_ColliderEnter2D : relay->Event_ColliderExit2D)
            .Raise(&relay->game_object(), c);
    };
    auto bounds = [&] { return t.turtle->climpRoteZ; };
    touch(floor, true);
    // The pair is the lowest and highest heading allowed. At the floor 45 to 60 leaves only
    // climbing headings, and at the ceiling -60 to -45 leaves only diving ones.
    EXPECT_EQ(bounds(), (engine::Vec2{45, 60}));
    touch(floor, false);
    t.run.run_for(1.05f);
    EXPECT_EQ(bounds(), (engine::Vec2{-10, 60}));
    // Down, away, then Up within the second: the ceiling's bounds stay.
    touch(floor, true);
    touch(floor, false);
    t.run.run_for(0.5f);
    touch(ceiling, true);
    // 0.5 + 0.7 s puts this 1.2 s after the floor was left, past its one-second release. That late
    // release must not overwrite the bounds the ceiling has set since.
    t.run.run_for(0.7f);
    EXPECT_EQ(bounds(), (engine::Vec2{-60, -45}));
}

TEST(SeaTurtleCtr, OnTheBeachATouchAtItsOwnScreenXFacesRight) {
    Turtle t("turtle_beach");
    t.on_beach();
    // Starts facing left, so the expected right can only come from the touch.
    t.turtle->_SeaDir(SeaTurtleCtr::seaDir::left);
    t.run.hold(t.run.position("Turtle"), 0.1f);
    EXPECT_EQ(t.turtle->_SeaDir(), SeaTurtleCtr::seaDir::right);
    EXPECT_EQ(t.turtle->_SeaTurtleAnim(), Anim::landWalk);
    EXPECT_FALSE(t.run.faces_left("Turtle"));
}

TEST(SeaTurtleCtr, CrawlingLeavesPooledFootprintsAndCrawlSoundsOnlyUnderPlayerControl) {
    {
        Turtle t("turtle_beach");
        t.on_beach();
        t.run.hold({6, -1, 0}, 0.8f);  // one crawl cycle: a front and a rear step
        EXPECT_TRUE(t.run.object("Print A")->active_self());
        EXPECT_TRUE(t.run.object("Print B")->active_self());
        // Both prepared prints have been taken out of the pool, and no copy was needed yet.
        EXPECT_TRUE(t.turtle->printList.empty());
        EXPECT_EQ(test_support::count_named("TurtleFootprint"), 0u);
        EXPECT_GE(t.run.starts_of_any(kCrawl), 2u);
        // With the pool empty, new marks are copied from the template.
        t.run.run_for(1);
        EXPECT_GT(test_support::count_named("TurtleFootprint"), 0u);
    }

    Turtle scripted("turtle_beach");
    scripted.on_beach();
    scripted.turtle->_SeaTurtleState(Ctr::systemStr);
    scripted.turtle->_SeaTurtleAnim(Anim::landWalk);
    scripted.run.run_for(2);
    // Having moved right of -3 shows that the turtle did crawl, so the missing prints and sounds
    // are not due to standing still.
    EXPECT_GT(scripted.run.position("Turtle").x, -3);
    EXPECT_FALSE(scripted.run.object("Print A")->active_self());
    EXPECT_EQ(scripted.run.starts_of_any(kCrawl), 0u);
}

TEST(SeaTurtleCtr, SettingTheFacingAlwaysUprightsTheTurtle) {
    Turtle t("turtle_swim");
    engine::GameObject* shell = t.run.object("Turtle");
    shell->transform().set_local_scale({1, -1, 1});  // as left by swimming leftwards
    // A setter that returned early on an unchanged value would leave the y scale at -1.
    t.turtle->_SeaDir(SeaTurtleCtr::seaDir::right);  // the same value as before
    EXPECT_EQ(shell->transform().local_scale().y, 1);
    EXPECT_EQ(t.turtle->scaleY, 1);
}

TEST(SeaTurtleCtr, AboveNineInTheChaseTheHeadingCeilingDropsToTen) {
    nlohmann::json scene = CharacterRun::fixture("turtle_swim");
    // Raises the upper height limit to 12 so the turtle can get above 9. The indices depend on the
    // order of objects and components in the fixture.
    scene["objects"][4]["components"][0]["fields"]["confirmeY"] = {-5, 12, 0};
    CharacterRun run("turtle_high", scene);
    auto* turtle = run.component<SeaTurtleCtr>("Turtle");
    turtle->isChase = true;
    // Begins with a ceiling of 60, so that the drop to 10 is visible.
    turtle->climpRoteZ = {-60, 60};
    turtle->chaseMinSpeed = 7;  // the chase script's pace, which the tap decays stop at
    turtle->tempSpeed = 8;
    run.finger_down({0, 12, 0});
    ASSERT_TRUE(run.run_until([&] { return run.position("Turtle").y > 9; }, 6));
    run.step();
    EXPECT_EQ(turtle->climpRoteZ.y, 10);
    run.finger_move({0, -4, 0});
    // Steering down for a second must not bring the old ceiling back.
    run.run_for(1);
    EXPECT_EQ(turtle->climpRoteZ.y, 10);
}
