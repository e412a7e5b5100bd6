#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace {

using engine::AnimationEvent;
using engine::Component;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::testing::Harness;

struct Listener : Component {};

// A skeleton with clips of round lengths, in a data folder of its own.
class SkeletonAnimationTest : public ::testing::Test {
  protected:
    static std::filesystem::path make_assets() {
        // One folder per test: ctest runs the tests of this file side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir =
            std::filesystem::temp_directory_path() /
            ("dinosea-skeleton-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Resources" / "Animations");
        std::ofstream(dir / "Resources" / "Animations" / "Test.json") << R"({
          "default": "idle",
          "parts": [ {"name": "body"} ],
          "animations": {
            "idle": {"duration": 0.5, "loop": true, "events": [{"time": 0.25, "name": "tick"}],
                     "motion": [{"part": "body", "kind": "bob", "amount": 1}]},
            "jump": {"duration": 0.25, "loop": false, "events": [{"time": 0.1, "name": "up"}],
                     "motion": [{"part": "body", "kind": "sway", "amount": 1, "cycles": 0.25}]},
            "run": {"duration": 1, "loop": true}
          }
        })";
        return dir;
    }

    static Harness::Options options() {
        Harness::Options o;
        o.assets_dir = make_assets();
        o.frame_dt = 0.05f;  // round numbers of game time per frame
        return o;
    }

    SkeletonAnimationTest() : h(options()) {
        object = GameObject::create("Dino");
        anim = object->add_component<SkeletonAnimation>();
        listener = GameObject::create("Listener")->add_component<Listener>();
        anim->set_skeleton("Test");
    }

    ~SkeletonAnimationTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(h.engine().config().assets_dir, ignored);
    }

    // Records every event and completion with the game time it was heard at.
    void record() {
        anim->on_event(*listener, [this](const AnimationEvent& e) {
            heard.push_back(e.animation + ":" + e.name + "@" + now());
        });
        anim->on_complete(*listener, [this](const AnimationEvent& e) {
            heard.push_back(e.animation + ":done@" + now());
        });
    }
    static std::string now() {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", engine::Time::now());
        return text;
    }

    Harness h;
    GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
    Component* listener = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SkeletonAnimationTest, StartsWithTheDefaultAndTimesEventsOnGameTime) {
    record();
    EXPECT_EQ(anim->current_animation(0), "idle");
    h.step(12);  // 0.6 s: a key at 0.25, the cycle end at 0.5
    EXPECT_EQ(heard, (std::vector<std::string>{"idle:tick@0.25", "idle:done@0.50"}));
}

TEST_F(SkeletonAnimationTest, QueuedClipsWaitForTheEndOfTheCurrentOne) {
    record();
    h.step(2);  // 0.1 s into idle
    anim->add_animation(0, "jump", false);
    anim->add_animation(0, "run", true);
    EXPECT_EQ(anim->current_animation(0), "idle");
    h.step(14);  // to 0.8 s: idle ends its cycle at 0.5, jump ends at 0.75, run follows
    EXPECT_EQ(heard, (std::vector<std::string>{"idle:tick@0.25", "idle:done@0.50", "jump:up@0.60",
                                               "jump:done@0.75"}));
    EXPECT_EQ(anim->current_animation(0), "run");
    EXPECT_NEAR(anim->track_time(0), 0.05f, 1e-4);
}

TEST_F(SkeletonAnimationTest, FinishedOnceClipStaysCurrentHoldingItsLastPose) {
    anim->set_animation(0, "jump", false);
    h.step(10);
    EXPECT_EQ(anim->current_animation(0), "jump");
    auto held = anim->pose();
    h.step(3);
    EXPECT_FLOAT_EQ(anim->pose()[0].position.x, held[0].position.x);
    EXPECT_NEAR(held[0].position.x, 1, 1e-4);  // a quarter wave: the sway's far end
    // Something queued after it starts at once, as the end has passed.
    anim->add_animation(0, "idle", true);
    h.step();
    EXPECT_EQ(anim->current_animation(0), "idle");
}

TEST_F(SkeletonAnimationTest, SetAnimationRestartsAndDropsTheQueue) {
    h.step(4);
    anim->add_animation(0, "jump", false);
    EXPECT_TRUE(anim->set_animation(0, "idle", true));
    EXPECT_FLOAT_EQ(anim->track_time(0), 0);
    h.step(20);
    EXPECT_EQ(anim->current_animation(0), "idle");
}

TEST_F(SkeletonAnimationTest, DelayKeepsTheCurrentClipPlayingFirst) {
    record();
    anim->add_animation(0, "jump", false, 0.3f);
    h.step(18);  // to 0.9 s: idle ends at 0.5, jump starts at 0.8: its key at 0.9, its end at 1.05
    EXPECT_EQ(heard, (std::vector<std::string>{"idle:tick@0.25", "idle:done@0.50", "idle:tick@0.75",
                                               "jump:up@0.90"}));
}

TEST_F(SkeletonAnimationTest, NothingMovesWhileGameTimeIsStopped) {
    record();
    engine::Time::set_scale(0);
    h.step(30);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(anim->track_time(0), 0);
    engine::Time::set_scale(1);
    anim->time_scale = 2;  // the skeleton's own scale doubles its pace
    h.step(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"idle:tick@0.15"}));
}

TEST_F(SkeletonAnimationTest, UnknownNamesWarnAndKeepTheCurrentClip) {
    EXPECT_FALSE(anim->set_animation(0, "idel", true));
    EXPECT_FALSE(anim->add_animation(0, "jmup", false));
    EXPECT_EQ(anim->current_animation(0), "idle");
    EXPECT_TRUE(h.logged("no animation \"idel\" in skeleton \"Test\""));
    EXPECT_TRUE(h.logged("no animation \"jmup\""));
}

TEST_F(SkeletonAnimationTest, AnEndlessQueueWarnsOnce) {
    for (std::size_t i = 0; i <= SkeletonAnimation::kQueueWarnSize + 3; ++i)
        anim->add_animation(0, "jump", false);
    EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 1u);
}

TEST_F(SkeletonAnimationTest, ListenersOfDestroyedOwnersAreSkipped) {
    record();
    int heard_by_dead = 0;
    auto* doomed = GameObject::create("Doomed")->add_component<Listener>();
    anim->on_event(*doomed, [&](const AnimationEvent&) { ++heard_by_dead; });
    GameObject::destroy_now(&doomed->game_object());
    h.step(6);
    EXPECT_EQ(heard_by_dead, 0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SkeletonAnimationTest, ListenerMayReplaceTheClipOrDestroyTheSkeleton) {
    // Replaced inside its own completion: the new clip plays, the old one says nothing more.
    anim->on_complete(*listener, [this](const AnimationEvent& e) {
        if (e.animation == "jump") anim->set_animation(0, "run", true);
    });
    anim->set_animation(0, "jump", false);
    h.step(6);
    EXPECT_EQ(anim->current_animation(0), "run");

    // Destroyed inside an event while more is due the same frame.
    anim->set_animation(0, "idle", true);
    anim->on_event(*listener, [this](const AnimationEvent&) { GameObject::destroy_now(object); });
    h.step(30);
    EXPECT_EQ(GameObject::find("Dino"), nullptr);
}

TEST_F(SkeletonAnimationTest, TracksAddTheirMotion) {
    anim->set_animation(1, "jump", false);
    h.step(10);
    auto pose = anim->pose();
    EXPECT_NEAR(pose[0].position.x, 1, 1e-4);  // track 1's sway on top of track 0's bob
    EXPECT_NE(pose[0].position.y, 0);
}

TEST_F(SkeletonAnimationTest, ReadsItsSkeletonFromSceneData) {
    ASSERT_TRUE(h.load_scene_data("s", nlohmann::json::parse(R"({"objects": [
        {"name": "D", "components": [{"type": "SkeletonAnimation",
          "fields": {"skeleton": "Test", "animation": "run", "color": "#ff000080"}}]}]})")));
    auto* d = GameObject::find("D")->get_component<SkeletonAnimation>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->current_animation(0), "run");
    EXPECT_FLOAT_EQ(d->color.a, 128 / 255.0f);
}

TEST_F(SkeletonAnimationTest, MissingOrUnsafeSkeletonNamesAreRefused) {
    EXPECT_FALSE(anim->set_skeleton("Nope"));
    EXPECT_FALSE(anim->set_skeleton("../Scenes/x"));
    EXPECT_TRUE(h.logged("No skeleton \"Nope\""));
    EXPECT_TRUE(h.logged("not a name below Animations/"));
    EXPECT_EQ(anim->current_animation(0), "idle");  // the loaded one stays
}

}  // namespace
