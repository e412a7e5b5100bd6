#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "characters/AcalephSwimming.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "levels/jellyfish/AnkangEnemy.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"

using dinosea::AcalephSwimming;
using dinosea::AnkangEnemy;
using level_test::FixtureRun;
using level_test::json;
using Anim = AcalephSwimming::AcaleAnimType;
using Ctr = AcalephSwimming::AcaleCtr;
using Fish = AnkangEnemy::ankangAnimType;

namespace {

// The chase stretch of the shipped sea, the jellyfish just before the chase and the child's.
json ChaseStretch() {
    std::ifstream in(engine::testing::Harness::source_assets() / "Scenes" / "s_2exp.json");
    json shipped = json::parse(in);
    json scene = {{"settings", shipped["settings"]}, {"objects", json::array()}};
    const std::set<std::string> keep = {"Main Camera", "Jellyfish", "Chase Start", "Anglerfish",
                                        "Chase End",   "Dad",       "Mum",         "UI"};
    for (const auto& o : shipped["objects"])
        if (keep.count(o.value("name", ""))) scene["objects"].push_back(o);
    for (auto& o : scene["objects"]) {
        std::string name = o.value("name", "");
        if (name == "Main Camera") o["position"] = {113, -2, -10};
        if (name != "Jellyfish") continue;
        o["position"] = {111, -2, 0};
        o["components"][1]["fields"]["_acaleCtr"] = "playerCtr";
        o["components"][1]["fields"]["_acaleAnim"] = "idle";
    }
    return scene;
}

struct Chase {
    Chase() : run("chase", ChaseStretch()) {
        jelly = run.component<AcalephSwimming>("Jellyfish");
        fish = run.component<AnkangEnemy>("Anglerfish");
    }
    // Holds a finger ahead of the jellyfish for up to `seconds` or until `done`, tapping five
    // times a second if `tapping`.
    void swim_right(float seconds, bool tapping, const std::function<bool()>& done) {
        double end = engine::Time::now() + seconds;
        int frame = 0;
        while (engine::Time::now() < end && !done()) {
            engine::Vec3 ahead = run.position("Jellyfish") + engine::Vec3{6, 0, 0};
            if (tapping && ++frame % 12 == 0) {
                run.finger_up();
                run.finger_down(ahead);
            } else {
                run.finger_move(ahead);
            }
        }
        run.finger_up();
    }
    float gap() { return run.position("Jellyfish").x - run.position("Anglerfish").x; }
    FixtureRun run;
    AcalephSwimming* jelly;
    AnkangEnemy* fish;
};

}  // namespace

// Swimming into the chase zone brings the anglerfish in at the left edge of the view, behind
// the jellyfish; the music turns to the boss music. Leaving and re-entering starts nothing more.
TEST(AnkangEnemy, TheChaseStartsOnceWithThePredatorAtTheLeftEdge) {
    Chase c;
    c.run.finger_down({125, -2, 0});
    ASSERT_TRUE(c.run.when([&] { return c.jelly->isChase; }, 3));
    float left = engine::Camera::main()->screen_to_world({0, 0}, 0).x;
    EXPECT_NEAR(c.run.position("Anglerfish").x, left - 2, 0.5f);
    EXPECT_TRUE(c.run.object("Anglerfish/Skeleton")->active_self());
    EXPECT_EQ(c.jelly->_AcaleCtr(), Ctr::systemCtr);
    EXPECT_FLOAT_EQ(c.jelly->chaseMinSpeed, 8);
    EXPECT_FLOAT_EQ(c.jelly->maxSpeed, c.fish->speed);
    EXPECT_FALSE(c.run.object("Chase Start")->active_self());
    auto boss = c.run.when_started("bgm_boss", 2);
    EXPECT_TRUE(boss);
    EXPECT_EQ(c.run.starts_of("2_monk_app"), 1u);
}

// The anglerfish closes in on a jellyfish that does not tap and bites it: the jellyfish is
// slowed, then dashes off while the predator crawls, and the predator races after it. One that
// keeps tapping is never caught and gets home.
TEST(AnkangEnemy, ClosesInOnAJellyfishThatDoesNotTapButNotOnOneThatDoes) {
    for (bool tapping : {false, true}) {
        SCOPED_TRACE(tapping ? "tapping" : "not tapping");
        Chase c;
        c.run.finger_down({125, -2, 0});
        ASSERT_TRUE(c.run.when([&] { return c.jelly->isChase; }, 3));
        c.run.run_for(0.5f);
        float start_gap = c.gap();
        EXPECT_GT(start_gap, 6) << "it comes in from behind";
        if (!tapping) {
            c.swim_right(8, false, [&] { return c.fish->_AnkangAnim() == Fish::bite; });
            ASSERT_EQ(c.fish->_AnkangAnim(), Fish::bite) << "caught up";
            EXPECT_FLOAT_EQ(c.jelly->tempSpeed, 5);
            c.run.run_for(0.35f);
            EXPECT_EQ(c.jelly->_AcaleAnim(), Anim::bite);
            EXPECT_FLOAT_EQ(c.fish->speed, 4);
            c.run.run_for(1.9f);
            EXPECT_FLOAT_EQ(c.fish->speed, 12);
            if (!c.fish->isEnd) {
                EXPECT_EQ(c.jelly->_AcaleAnim(), Anim::swimming);
            }
        } else {
            c.swim_right(9, true, [&] { return c.fish->isEnd; });
            EXPECT_EQ(c.run.starts_of("2_monk_bite"), 0u);
            EXPECT_TRUE(c.fish->isEnd) << "reached home";
        }
    }
}

// Home: the jellyfish is safe in the end zone, the predator's mouth stuck at its entrance; the
// camera shows the family, the parents cheer, and 4.8 s later the map is asked for.
TEST(AnkangEnemy, TheEndingShowsTheFamilyAndLeadsBackToTheMap) {
    Chase c;
    c.run.finger_down({125, -2, 0});
    ASSERT_TRUE(c.run.when([&] { return c.jelly->isChase; }, 3));
    c.swim_right(10, true, [&] { return c.fish->isEnd; });
    ASSERT_TRUE(c.fish->isEnd);
    double home = engine::Time::now();
    EXPECT_FALSE(c.jelly->isChase);
    EXPECT_EQ(c.jelly->_AcaleCtr(), Ctr::camerCtr);
    auto win = c.run.when_started("bgm_win", 2);
    ASSERT_TRUE(win);
    EXPECT_NEAR(*win - home, 1, 0.05);
    EXPECT_NEAR(test_support::distance(c.run.position("Jellyfish"), {190, -3, 0}), 0, 0.5f);
    auto cheer = c.run.when([&] { return c.run.clip("Mum") == "kaixin"; }, 3);
    ASSERT_TRUE(cheer);
    EXPECT_EQ(c.run.clip("Dad"), "kaixin");
    ASSERT_TRUE(c.run.when([&] { return c.fish->_AnkangAnim() == Fish::cards; }, 3))
        << "its mouth reached the end zone";
    EXPECT_EQ(c.run.starts_of("2_monk_stuck"), 1u);
    ASSERT_TRUE(c.run.when([&] { return c.run.h.engine().scenes().active_name() == "choice"; }, 9));
    EXPECT_GT(engine::Time::now() - home, 5.8);
}
