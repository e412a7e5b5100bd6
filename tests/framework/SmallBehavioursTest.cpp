/*
 * Checks small behaviours that depend on what the camera sees, and two cloud movers that wrap
 * around. Stage supplies a camera and a sprite; a test adds the behaviour, steps, moves the sprite
 * to kOffScreen or back, and steps again before it looks at the result. Sounds are read from the
 * recording audio backend: starts lists what was begun so far and sounding counts what is playing
 * now. Visibility is worked out while stepping, so a check made straight after a move would still
 * see the old state.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/FrameAnimator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/AE_Audio.h"
#include "framework/behaviours/AudioPublicPlay.h"
#include "framework/behaviours/AutoAnimatorEnable.h"
#include "framework/behaviours/CloudMove.h"
#include "framework/behaviours/CloudSmartMove.h"
#include "framework/behaviours/VisibleRange.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {

constexpr Vec3 kOffScreen{500, 0, 0};

// A perspective camera at z -10 and a bubble sprite in view at the origin.
struct Stage {
    // Comes first because the objects below need a running engine when they are created.
    Harness h;
    GameObject* camera = GameObject::create("Camera");
    GameObject* thing = GameObject::create("Thing");

    Stage() {
        camera->set_tag("MainCamera");
        camera->transform().set_position({0, 0, -10});
        camera->add_component<engine::Camera>()->orthographic = false;
        thing->add_component<engine::SpriteRenderer>()->sprite = "bubble";
    }
    // Covers the whole test so far, in order, so tests compare its size before and after a step or
    // look at its last entry.
    std::vector<std::string> starts() {
        std::vector<std::string> out;
        for (const auto& e : h.engine().service<engine::AudioSystem>().recording()->events())
            if (e.kind == engine::AudioEventKind::Start) out.push_back(e.clip);
        return out;
    }
    std::size_t sounding() {
        return h.engine().service<engine::AudioSystem>().recording()->sounding_count();
    }
};

}  // namespace

TEST(AE_Audio, ARandomNameIsPlayedOnlyWhileTheSpriteIsSeen) {
    Stage s;
    auto* hooks = s.thing->add_component<dinosea::AE_Audio>();
    // Lets the sprite be found visible first; the hooks that depend on visibility would otherwise
    // stay silent.
    s.h.step(2);
    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        // The double blank and the trailing one would give empty clip names if the string were
        // simply cut at each blank.
        hooks->AE_PlayRandomAudio("1_wave1  1_tort_dive 1_exit_water ");
        heard.insert(s.starts().back());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"1_wave1", "1_tort_dive", "1_exit_water"}));
    EXPECT_FALSE(s.h.logged("There is no this audio clip")) << "blanks give no empty names";
    s.thing->transform().set_position(kOffScreen);
    s.h.step(2);
    const std::size_t before = s.starts().size();
    hooks->AE_PlayRandomAudio("1_wave1 1_tort_dive");
    hooks->AE_PlayAudio("1_wave1");
    // This hook plays without regard to visibility, so it accounts for the single new start.
    hooks->AE_DefaultPlayAudio("1_exit_water");
    EXPECT_EQ(s.starts().size(), before + 1) << "only the hook that ignores visibility";
}

TEST(AudioPublicPlay, LoopsWhileSeenAndStopsWhileNot) {
    Stage s;
    s.thing->add_component<dinosea::AudioPublicPlay>()->name = "1_wave1";
    s.h.step(2);
    EXPECT_EQ(s.sounding(), 1u);
    s.thing->transform().set_position(kOffScreen);
    s.h.step(2);
    EXPECT_EQ(s.sounding(), 0u);
    s.thing->transform().set_position({0, 0, 0});
    s.h.step(2);
    EXPECT_EQ(s.sounding(), 1u);
    // Coming back into view begins the clip again, which makes a second start event.
    EXPECT_EQ(s.starts().size(), 2u);
}

TEST(AutoAnimatorEnable, TheAnimatorRunsOnlyOnScreen) {
    Stage s;
    auto* animator = s.thing->add_component<engine::FrameAnimator>();
    s.thing->add_component<dinosea::AutoAnimatorEnable>();
    s.h.step(2);
    EXPECT_TRUE(animator->enabled());
    s.thing->transform().set_position(kOffScreen);
    s.h.step(2);
    EXPECT_FALSE(animator->enabled());
}

TEST(VisibleRange, MarkersShareOneRootAndSwitchTheirFormerParents) {
    Stage s;
    std::vector<GameObject*> targets, markers;
    // The marker at 0 is in view and the one at 300 is out of view.
    for (float x : {0.0f, 300.0f}) {
        GameObject* target = GameObject::create("Target");
        GameObject* marker = GameObject::create("Marker", target);
        marker->transform().set_position({x, 0, 0});
        marker->add_component<engine::SpriteRenderer>()->sprite = "bubble";
        marker->add_component<dinosea::VisibleRange>();
        targets.push_back(target);
        markers.push_back(marker);
    }
    s.h.step(2);
    // Both markers were moved from their targets to one shared root. A marker therefore no longer
    // hangs below the object it switches off, and it can switch that object on again later.
    ASSERT_EQ(markers[0]->parent(), markers[1]->parent());
    EXPECT_EQ(markers[0]->parent()->name(), "Visible Root");
    EXPECT_TRUE(targets[0]->active_self());
    EXPECT_FALSE(targets[1]->active_self());
    // The name shows numbers for the marker in view and dashes for the one out of view.
    EXPECT_EQ(markers[0]->name(), "( 0 0 )   Marker");
    EXPECT_EQ(markers[1]->name(), "( -  - )   Marker");
    // Swapping the two positions checks both directions: the first target has to go off and the
    // second has to come on.
    markers[0]->transform().set_position(kOffScreen);
    markers[1]->transform().set_position({0, 0, 0});
    s.h.step(2);
    EXPECT_FALSE(targets[0]->active_self());
    EXPECT_TRUE(targets[1]->active_self());
}

TEST(CloudSmartMove, WrapsToTheOtherEdgeOfABandThatWidensWithTheScreen) {
    Stage s;
    GameObject* cloud = GameObject::create("Cloud");
    cloud->add_component<engine::SpriteRenderer>()->sprite = "bubble";
    auto* move = cloud->add_component<dinosea::CloudSmartMove>();
    // Equal bounds leave no choice of speed, so the run is repeatable in that respect.
    move->_MinSpeed = move->_MaxSpeed = 40;
    s.h.step();
    // Going from 4:3 to 16:9 widens the screen by 4/3, and 80 times 4/3 is 106.67.
    EXPECT_NEAR(move->_MoveWidth, 106.67f, 0.01f) << "80 at 4:3 on a 16:9 screen";
    const float left_edge = -move->_MoveWidth / 2;
    int wraps = 0;
    float last_x = cloud->transform().position().x;
    // The limit of 2400 frames ends the loop even if the cloud never wraps; the count after the
    // loop then fails.
    for (int i = 0; i < 60 * 40 && wraps < 6; ++i) {
        s.h.step();
        const float x = cloud->transform().position().x;
        // The cloud drifts to the right, so a smaller x than in the last frame can only mean a
        // wrap.
        if (x < last_x) {  // placed back
            EXPECT_NEAR(x, left_edge, 1.0f) << "wrap " << wraps;
            ++wraps;
        }
        last_x = x;
    }
    EXPECT_EQ(wraps, 6);
}

TEST(CloudMove, WrapsWithinItsWidth) {
    Harness h;
    GameObject* cloud = GameObject::create("Cloud");
    // Starts at the right-hand limit, so a few steps are enough to bring it round to the left.
    cloud->transform().set_local_position({2048, 3, 1});
    auto* move = cloud->add_component<dinosea::CloudMove>();
    h.step(3);
    const Vec3 p = cloud->transform().local_position();
    EXPECT_NEAR(p.x, -2048, 0.01f) << "back at the far side, drifting on";
    // Wrapping changes x alone, so the height can be compared exactly.
    EXPECT_EQ(p.y, 3);
    EXPECT_GE(move->m_Speed, 0.01f);
}
