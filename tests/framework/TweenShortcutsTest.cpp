/*
 * Starts tweens in a simulated game, moves time on through a Harness and compares the transform or
 * sprite with values worked out by hand. The MyTween tests act on a fresh object. The
 * TweenPathValue tests share the Path fixture, which hands three waypoints to the component and
 * steps once so that it reads them; the test then sets its options and calls PathMove. Final waits
 * run a little past the expected end, so the last value shows where a tween comes to rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/MyTween.h"
#include "framework/behaviours/TweenPathValue.h"

using dinosea::MyTween;
using dinosea::TweenPathValue;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {

void expect_at(const GameObject* g, Vec3 want, float eps, const char* what) {
    Vec3 p = g->transform().local_position();
    EXPECT_NEAR(p.x, want.x, eps) << what;
    EXPECT_NEAR(p.y, want.y, eps) << what;
}

}  // namespace

TEST(MyTween, ADurationOfZeroLandsAtOnceAndLeavesNothingRunning) {
    Harness h;
    auto* go = GameObject::create("thing");
    auto& tween = MyTween::ScalePlay(*go, 0, {2, 3, 1});
    // Checked before a frame has run, so the call itself must write the target.
    EXPECT_EQ(go->transform().local_scale(), (Vec3{2, 3, 1}));
    EXPECT_FALSE(tween.is_playing());
    h.run_for(0.5f);
    EXPECT_EQ(go->transform().local_scale(), (Vec3{2, 3, 1}));
}

TEST(MyTween, FollowsGameTimeAndStandsStillWhilePaused) {
    Harness h;
    auto* go = GameObject::create("thing");
    MyTween::PositionPlay(*go, 1, {4, 0, 0});
    h.run_for(0.5f);
    const float halfway = go->transform().local_position().x;
    EXPECT_NEAR(halfway, 2, 0.1f);
    // At scale 0 the two seconds add no game time, so x must be exactly equal. The scale has to
    // return to 1 before the last 0.6 s, which make 1.1 s of a 1 s tween.
    engine::Time::set_scale(0);
    h.run_for(2);
    EXPECT_EQ(go->transform().local_position().x, halfway);
    engine::Time::set_scale(1);
    h.run_for(0.6f);
    EXPECT_FLOAT_EQ(go->transform().local_position().x, 4);
}

TEST(MyTween, TheFullFormTakesMethodAndStyle) {
    Harness h;
    auto* go = GameObject::create("thing");
    // A steady tween would be at x = 2 after 0.5 s, so staying under 1.5 shows the ease-in. At 1.5
    // s a tween without PingPong would have stopped at 4.
    auto& tween = MyTween::PositionPlay(*go, 1, {4, 0, 0}, engine::TweenMethod::EaseIn,
                                        engine::TweenStyle::PingPong);
    h.run_for(0.5f);  // half way in time, less in distance with ease-in
    EXPECT_LT(go->transform().local_position().x, 1.5f);
    EXPECT_GT(go->transform().local_position().x, 0);
    h.run_for(1);  // there and on the way back
    EXPECT_TRUE(tween.is_playing());
    EXPECT_LT(go->transform().local_position().x, 4);
}

TEST(MyTween, WaitsItsDelayBeforeMoving) {
    Harness h;
    auto* go = GameObject::create("thing");
    // The fourth argument is the delay here. After 1 s in all, 0.5 s has gone on waiting, which
    // leaves x at 4 * 0.5 = 2.
    MyTween::PositionPlay(*go, 1, {4, 0, 0}, 0.5f);
    h.run_for(0.45f);
    EXPECT_EQ(go->transform().local_position().x, 0);
    h.run_for(0.55f);
    EXPECT_NEAR(go->transform().local_position().x, 2, 0.2f);
    h.run_for(0.6f);
    EXPECT_FLOAT_EQ(go->transform().local_position().x, 4);
}

TEST(MyTween, RotationGoesByTheAnglesNotTheShortWay) {
    Harness h;
    auto* go = GameObject::create("thing");
    go->transform().set_local_rotation(350);
    // The target is taken as 10, so the angle runs down from 350 and passes (350 + 10) / 2 = 180
    // halfway. The short way would be near 0 there.
    MyTween::RotationPlay(*go, 1, 370);  // 10 degrees
    h.run_for(0.5f);
    EXPECT_NEAR(go->transform().local_rotation(), 180, 5);
    h.run_for(0.6f);
    EXPECT_NEAR(go->transform().local_rotation(), 10, 1e-3f);
}

TEST(MyTween, ColourAndAlphaReachTheirTargets) {
    Harness h;
    auto* go = GameObject::create("thing");
    auto* sprite = go->add_component<engine::SpriteRenderer>();
    MyTween::ColorPlay(*go, 0.2f, {1, 0, 0, 1});
    h.run_for(0.3f);
    EXPECT_EQ(sprite->color(), (engine::Color{1, 0, 0, 1}));
    MyTween::AlphaPlay(*go, 0.2f, 0.25f);
    h.run_for(0.3f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.25f);
}

namespace {

// Three waypoints at the scene root, 2 then 4 units apart: 6 units of path.
struct Path {
    Harness h;
    GameObject* mover = GameObject::create("mover");
    GameObject* owner = GameObject::create("path");
    TweenPathValue* path = owner->add_component<TweenPathValue>();
    std::vector<GameObject*> points;

    Path() {
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 4, 0}}) {
            GameObject* point = GameObject::create("point", nullptr);
            point->transform().set_position(p);
            points.push_back(point);
            path->paths.emplace_back(point);
        }
        // Must be set before the step, in which the component reads and keeps the waypoint
        // positions.
        path->isStartInitPathPos = true;
        h.step();
    }
};

}  // namespace

TEST(TweenPathValue, RunsThePathAtConstantSpeedAndEndsOnTheLastPoint) {
    Path p;
    p.mover->transform().set_position({5, 5, 0});
    // The run takes 1.5 s for 6 units, or 4 units a second: 0.5 s reaches the corner, 1 s is 2
    // units up the second leg.
    p.path->PathMove(*p.mover);
    expect_at(p.mover, {0, 0, 0}, 1e-4f, "snapped to the first point");
    p.h.run_for(0.5f);
    expect_at(p.mover, {2, 0, 0}, 0.05f, "a third of the time, a third of the way");
    p.h.run_for(0.5f);
    expect_at(p.mover, {2, 2, 0}, 0.05f, "two thirds");
    p.h.run_for(0.55f);
    expect_at(p.mover, {2, 4, 0}, 1e-4f, "the end after 1.5 s");
    p.h.run_for(1);
    expect_at(p.mover, {2, 4, 0}, 1e-4f, "one run only");
}

TEST(TweenPathValue, TurnsTheMoverAlongThePathWhenAsked) {
    Path p;
    p.path->pathMode = TweenPathValue::PathMode::SideScroll2D;
    p.path->towardsRatio = 0.05f;
    p.path->PathMove(*p.mover);
    p.h.run_for(0.25f);
    float a = p.mover->transform().rotation();
    EXPECT_LT(std::min(a, 360 - a), 1) << "heading +x";
    p.h.run_for(0.75f);
    EXPECT_NEAR(p.mover->transform().rotation(), 90, 1) << "heading +y";
}

TEST(TweenPathValue, WithoutSnappingItStartsWhereTheMoverStands) {
    Path p;
    p.path->isStartOnPath = false;
    p.mover->transform().set_position({-2, 0, 0});
    p.path->PathMove(*p.mover);
    // The run still takes 1.5 s although the way is longer, so 0.375 s is a quarter of it and
    // covers 8 / 4 = 2 units.
    p.h.run_for(0.375f);  // 8 units in all; the first 2 lead to the first point
    expect_at(p.mover, {0, 0, 0}, 0.05f, "reached the first point a quarter in");
}

TEST(TweenPathValue, EndlessYoyoGoesBackAndForth) {
    Path p;
    p.path->loopTime = -1;
    p.path->PathMove(*p.mover);
    p.h.run_for(3.0f);
    expect_at(p.mover, {0, 0, 0}, 0.1f, "back at the start");
    p.h.run_for(1.5f);
    expect_at(p.mover, {2, 4, 0}, 0.1f, "at the end again");
}

TEST(TweenPathValue, ReReadsMovedWaypointsWhenToldTo) {
    Path p;
    p.points[2]->transform().set_position({2, -4, 0});
    p.path->PathMove(*p.mover);
    p.h.run_for(1.6f);
    expect_at(p.mover, {2, 4, 0}, 1e-4f, "the points read at start");
    // The first run used the positions kept from the fixture's step; this flag makes the next
    // PathMove read the waypoint objects again.
    p.path->isOriginalPath = true;
    p.path->PathMove(*p.mover);
    p.h.run_for(1.6f);
    expect_at(p.mover, {2, -4, 0}, 1e-4f, "the moved point");
}

TEST(TweenPathValue, ACurvedPathPassesThroughItsPoints) {
    Path p;
    p.path->pathType = engine::PathType::CatmullRom;
    p.path->PathMove(*p.mover);
    // The frame that passes the middle point is not known beforehand, so the closest sample of the
    // whole run is kept.
    float nearest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        p.h.step();
        Vec3 at = p.mover->transform().local_position();
        nearest = std::min(nearest, Vec3::distance(at, {2, 0, 0}));
    }
    EXPECT_LT(nearest, 0.1f);
    expect_at(p.mover, {2, 4, 0}, 1e-4f, "ends on the last point");
}
