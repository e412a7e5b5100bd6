/*
 * Plays frame-by-frame clips on a coin object built from JSON scene data, then checks the picture
 * shown and the methods called by name on sibling components. make_coin loads the object and hands
 * back its animator and its CoinHooks, whose calls list is the record the tests read. The
 * ENGINE_COMPONENT blocks register the handlers under the names that the event data uses, and a
 * test then drives everything by play followed by Harness steps. Some handlers act on the animator
 * while it is dispatching: one switches its state, another destroys it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using engine::FrameAnimator;
using engine::GameObject;

// Hears the animator's events on the same object.
struct CoinHooks : engine::Component {
    std::vector<std::string> calls;
    void AE_Shine(const std::string& arg) { calls.push_back("shine:" + arg); }
    void AE_Stop() {
        calls.push_back("stop");
        // Runs from within the animator's own event dispatch, so play here replaces the state
        // whose keys are still being worked through.
        game_object().get_component<FrameAnimator>()->play("Idle");
    }
    // Throws the animator away from inside its own event.
    void AE_Break(const std::string&) {
        GameObject::destroy_now(game_object().get_component<FrameAnimator>());
    }
};

// A second receiver of the same event, told after the animator is gone.
struct BreakWitness : engine::Component {
    std::string heard;
    void AE_Break(const std::string& arg) { heard = arg; }
};

}  // namespace

ENGINE_COMPONENT(CoinHooks) {
    t.method("AE_Shine", &CoinHooks::AE_Shine);
    // Handlers may take the key's text or nothing, and AE_Stop's key in the coin data accordingly
    // has no arg.
    t.method("AE_Stop", &CoinHooks::AE_Stop);
    t.method("AE_Break", &CoinHooks::AE_Break);
}

ENGINE_COMPONENT(BreakWitness) {
    t.method("AE_Break", &BreakWitness::AE_Break);
}

namespace {

FrameAnimator* make_coin(engine::testing::Harness& h, CoinHooks*& hooks) {
    EXPECT_TRUE(h.load_scene_data("coin", nlohmann::json::parse(R"({"objects": [
      {"name": "Coin", "components": [{"type": "CoinHooks"}, {"type": "SpriteRenderer"}, {"type": "FrameAnimator", "fields": {
        "states": [
          {"name": "Idle", "frames": ["coin_0"]},
          {"name": "Shake", "frames": ["coin_1", "coin_2", "coin_3", "coin_4"], "fps": 10,
           "loop": false, "events": [{"time": 0.15, "method": "AE_Shine", "arg": "left"},
                                     {"time": 0.25, "method": "AE_Stop"},
                                     {"time": 0.35, "method": "AE_Shine", "arg": "never"}]},
          {"name": "Broken", "frames": []},
          {"name": "Break", "frames": ["coin_5"], "events": [{"time": 0, "method": "AE_Break",
                                                              "arg": "crack"}]}
        ]}}]}]})")));
    auto* coin = GameObject::find("Coin");
    hooks = coin->get_component<CoinHooks>();
    return coin->get_component<FrameAnimator>();
}

TEST(FrameAnimator, StepsFramesAndCallsMethodsByName) {
    engine::testing::Harness::Options o;
    // With 0.05 s per step and Shake at 10 fps, a picture lasts two steps, and the keys at 0.15
    // and 0.25 come due around the third and fifth.
    o.frame_dt = 0.05f;
    engine::testing::Harness h(o);
    CoinHooks* hooks = nullptr;
    FrameAnimator* anim = make_coin(h, hooks);
    EXPECT_TRUE(h.logged("needs frames"));  // the broken state is left out
    EXPECT_EQ(anim->current_frame(), "coin_0");

    anim->play("Shake");
    h.step(2);
    EXPECT_EQ(anim->current_frame(), "coin_2");
    EXPECT_EQ(GameObject::find("Coin")->get_component<engine::SpriteRenderer>()->sprite, "coin_2");
    h.step(2);  // 0.2 s: the first key has called its method with its text
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"shine:left"}));
    // The second key switches state, so the third one of Shake never fires.
    h.step(6);
    // Ten steps reach 0.5 s, past the 0.35 key, so its missing entry comes from the switch and not
    // from too little time.
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"shine:left", "stop"}));
    EXPECT_EQ(anim->current_state(), "Idle");

    anim->play("Spin");
    EXPECT_TRUE(h.logged("no state \"Spin\""));
    EXPECT_EQ(anim->current_state(), "Idle");
}

TEST(FrameAnimator, OtherReceiversStillHearAnEventThatDestroysTheAnimator) {
    engine::testing::Harness h;
    CoinHooks* hooks = nullptr;
    FrameAnimator* anim = make_coin(h, hooks);
    auto* witness = hooks->game_object().add_component<BreakWitness>();
    anim->play("Break");
    // The Break key sits at time 0, so one step is enough to fire it.
    h.step();
    EXPECT_EQ(witness->heard, "crack");
    EXPECT_EQ(hooks->game_object().get_component<FrameAnimator>(), nullptr);
}

TEST(FrameAnimator, StandsStillWhileDisabledOrAtSpeedZero) {
    engine::testing::Harness h;
    CoinHooks* hooks = nullptr;
    FrameAnimator* anim = make_coin(h, hooks);
    anim->play("Shake");
    anim->set_enabled(false);
    h.step(30);
    // coin_1 is Shake's first frame: play took effect, but no time was counted.
    EXPECT_EQ(anim->current_frame(), "coin_1");
    anim->set_enabled(true);
    anim->speed = 0;
    h.step(30);
    EXPECT_EQ(anim->current_frame(), "coin_1");
    EXPECT_TRUE(hooks->calls.empty());
}

}  // namespace
