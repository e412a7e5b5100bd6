#include <gtest/gtest.h>

#include <fstream>

#include "characters/AcalephSwimming.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "framework/app/App.h"
#include "framework/managers/MgrData.h"
#include "levels/jellyfish/EvolutionFeed.h"
#include "levels/jellyfish/VolcanoSmoke.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"

using dinosea::AcalephSwimming;
using level_test::FixtureRun;
using level_test::json;
using Anim = AcalephSwimming::AcaleAnimType;
using Ctr = AcalephSwimming::AcaleCtr;

namespace {

// The vent, its close-up, the jellyfish and the camera of the shipped sea, the jellyfish just
// left of the vent and the child's.
json VentCorner() {
    std::ifstream in(engine::testing::Harness::source_assets() / "Scenes" / "s_2exp.json");
    json shipped = json::parse(in);
    json scene = {{"settings", shipped["settings"]}, {"objects", json::array()}};
    for (const auto& o : shipped["objects"]) {
        std::string name = o.value("name", "");
        if (name == "Main Camera" || name == "Vent" || name == "Vent Hole" || name == "UI" ||
            name == "Jellyfish")
            scene["objects"].push_back(o);
    }
    for (auto& o : scene["objects"]) {
        if (o.value("name", "") == "Main Camera") o["position"] = {20, -4, -10};
        if (o.value("name", "") != "Jellyfish") continue;
        o["position"] = {20, -5, 0};
        o["components"][1]["fields"]["_acaleCtr"] = "playerCtr";
        o["components"][1]["fields"]["_acaleAnim"] = "idle";
    }
    return scene;
}

struct CloseUp {
    CloseUp() : run("vent", VentCorner()) {
        jelly = run.component<AcalephSwimming>("Jellyfish");
        vent = run.component<dinosea::VolcanoSmoke>("Vent");
        run.run_for(0.6f);
    }
    std::string creature() { return run.clip("Main Camera/Close Up/Creature"); }
    engine::Vec3 piece(int i) {
        return run.position("Main Camera/Close Up/Piece " + std::to_string(i));
    }
    engine::Vec3 mouth() { return run.position("Main Camera/Close Up/Mouth"); }
    // Drags piece i by a finger towards `to` in small moves, and lifts it.
    void drag(int i, engine::Vec3 to) {
        engine::Vec3 from = piece(i);
        run.finger_down(from);
        for (int k = 1; k <= 12; ++k)
            run.finger_move(from + (to - from) * (static_cast<float>(k) / 12));
        run.run_for(0.1f);
        run.finger_up();
    }
    void open() {
        run.tap(run.position("Vent") + engine::Vec3{0, 1, 0});
        run.run_for(1.3f);
    }
    int eaten() { return dinosea::App::MgrData().num; }
    FixtureRun run;
    AcalephSwimming* jelly;
    dinosea::VolcanoSmoke* vent;
};

}  // namespace

// Before the close-up was first opened the smoke slows the jellyfish; afterwards it does not.
TEST(VolcanoSmoke, SmokeSlowsTheJellyfishOnlyUntilTheCloseUpWasOpened) {
    CloseUp c;
    c.run.finger_down(c.run.position("Vent") + engine::Vec3{0, 2, 0});
    ASSERT_TRUE(c.run.when([&] { return c.vent->isAudioPlayer; }, 3));
    EXPECT_FLOAT_EQ(c.jelly->maxSpeed, 4);
    c.run.finger_move({14, -5, 0});
    ASSERT_TRUE(c.run.when([&] { return !c.vent->isAudioPlayer; }, 4));
    EXPECT_FLOAT_EQ(c.jelly->maxSpeed, 8);
    c.run.finger_up();
    c.open();
    c.run.tap(c.run.position("Main Camera/Close Up/Back Button"));
    ASSERT_TRUE(c.run.when([&] { return c.jelly->_AcaleCtr() == Ctr::playerCtr; }, 4));
    c.run.finger_down(c.run.position("Vent") + engine::Vec3{0, 2, 0});
    ASSERT_TRUE(c.run.when([&] { return c.vent->isAudioPlayer; }, 4));
    EXPECT_FLOAT_EQ(c.jelly->maxSpeed, 8);
}

// Nine pieces dragged into the mouth, in any order: the creature grows with the count, twice,
// and after the ninth the close-up fades back to the sea, where the jellyfish cheers and is
// the child's again. Opened again, the game starts over.
TEST(EvolutionFeed, NinePiecesGrowTheCreatureAndEndTheGameWhichStartsOverOnReopening) {
    CloseUp c;
    c.open();
    ASSERT_TRUE(c.run.object("Main Camera/Close Up")->active_self());
    EXPECT_FALSE(c.run.object("Jellyfish")->active_self());
    EXPECT_FALSE(c.run.object("UI")->active_self());
    EXPECT_EQ(c.run.starts_of("bgm_game"), 1u);
    EXPECT_EQ(c.creature(), "a_qiu_idle");

    // A piece let go away from the mouth goes back to bobbing where it was.
    engine::Vec3 home = c.piece(5);
    c.drag(5, home + engine::Vec3{3, 0, 0});
    c.run.run_for(0.2f);
    EXPECT_LT(test_support::distance(c.piece(5), home), 0.5f);
    EXPECT_EQ(c.eaten(), 0);

    const std::map<int, std::string> stage = {{2, "a_qiu_faguang"},
                                              {3, "a_qiu_shuixi"},
                                              {6, "b_shuixi_shuimu"},
                                              {8, "c_shuimu_idle_weixiao"},
                                              {9, "c_shuimu_kaixin"}};
    const int order[] = {9, 3, 1, 7, 5, 2, 8, 4, 6};
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        c.drag(order[n - 1], c.mouth());
        EXPECT_EQ(c.eaten(), n);
        if (stage.count(n)) {
            EXPECT_EQ(c.creature(), stage.at(n));
        }
        if (n < 9) c.run.run_for(1.1f);
    }
    EXPECT_EQ(c.run.starts_of("2_game_lvup"), 1u);
    EXPECT_EQ(c.run.starts_of("2_game_lvup2"), 1u);
    // Once the ninth piece has faded the game is won; the back button is off in the pause
    // before the close-up fades out.
    ASSERT_TRUE(c.run.when_started("1_spot_done", 2));
    c.run.tap(c.run.position("Main Camera/Close Up/Back Button"));
    EXPECT_EQ(c.run.starts_of("common_button"), 0u);
    ASSERT_TRUE(c.run.when([&] { return c.jelly->_AcaleAnim() == Anim::happy; }, 3));
    EXPECT_TRUE(c.run.object("Jellyfish")->active_self());
    EXPECT_FALSE(c.run.object("Main Camera/Close Up")->active_self());
    ASSERT_TRUE(c.run.when([&] { return c.jelly->_AcaleCtr() == Ctr::playerCtr; }, 2));

    c.run.tap({14, 0, 0});  // the child touches the water on the way back to the vent
    c.open();
    EXPECT_EQ(c.eaten(), 0);
    EXPECT_EQ(c.creature(), "a_qiu_idle");
    for (int i = 1; i <= 9; ++i) {
        auto* feed = c.run.component<dinosea::EvolutionFeed>("Main Camera/Close Up/Piece " +
                                                             std::to_string(i));
        EXPECT_FALSE(feed->isDrag);
        EXPECT_FLOAT_EQ(feed->foodSkelet->color.a, 1);
    }
    // Two quick taps on the back button: one way out.
    std::size_t music = c.run.starts_of("bgm2");
    c.run.tap(c.run.position("Main Camera/Close Up/Back Button"));
    c.run.tap(c.run.position("Main Camera/Close Up/Back Button"));
    c.run.run_for(3);
    EXPECT_EQ(c.run.starts_of("bgm2"), music + 1);
    EXPECT_EQ(c.run.starts_of("common_button"), 1u);
}

// The drag hint shows 5 s after the game opens with no finger on it; a finger on the game holds
// it back, and it comes again 5 s after the last lift, even when the finger went down again in
// between and stayed down longer than that.
TEST(EvolutionFeed, TheDragHintComesFiveSecondsAfterTheLastLift) {
    CloseUp c;
    c.open();
    auto* hint = c.run.object("Main Camera/Close Up/Drag Hint");
    c.run.run_for(4.5f);
    EXPECT_FALSE(hint->active_self());
    c.run.run_for(0.4f);
    EXPECT_TRUE(hint->active_self()) << "5 s after the game opened";
    c.run.finger_down(c.piece(2));
    EXPECT_FALSE(hint->active_self());
    c.run.finger_up();
    c.run.run_for(2);
    c.run.finger_down(c.piece(2));
    c.run.run_for(4);
    c.run.finger_up();
    c.run.run_for(4.8f);
    EXPECT_FALSE(hint->active_self());
    c.run.run_for(0.3f);
    EXPECT_TRUE(hint->active_self());
}
