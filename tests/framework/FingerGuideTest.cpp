/*
 * Runs the on-screen hints through their timelines and checks scale, position and alpha at chosen
 * moments. The tap hint grows, plays its parts' tweens and can be removed early; the slide hint
 * sends its hands off in turn and loops; the corner button leaves when the player enters a trigger
 * zone. TapHint and SlideHint build the object trees and wire the guides' fields before the first
 * frame. The times given to run_for add up within a test, so changing one shifts every later
 * check.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/behaviours/FingerGuideClick.h"
#include "framework/behaviours/FingerGuideSlide.h"
#include "framework/behaviours/GuideButton.h"

using dinosea::FingerGuideClick;
using dinosea::FingerGuideSlide;
using engine::GameObject;
using engine::testing::Harness;

namespace {

// Reads x only, which is enough as long as the hints scale evenly.
float scale_of(const GameObject* g) {
    return g->transform().local_scale().x;
}

// A tap hint whose parts carry authored tweens that wait to be played.
struct TapHint {
    // Order matters: the harness must exist before any object, and the hint before its children
    // and its guide.
    Harness h;
    GameObject* hint = GameObject::create("Tap hint");
    GameObject* finger = GameObject::create("finger", hint);
    GameObject* point = GameObject::create("fingerPoint", hint);
    FingerGuideClick* guide = hint->add_component<FingerGuideClick>();

    TapHint() {
        for (GameObject* part : {finger, point}) {
            part->add_component<engine::SpriteRenderer>();
            auto* scale = part->add_component<engine::ScaleTween>();
            scale->to = {1.2f, 1.2f, 1};
            // A disabled tween does not run by itself, so is_playing() later shows that the guide
            // started it.
            scale->set_enabled(false);
        }
        point->add_component<engine::AlphaTween>()->set_enabled(false);
        guide->finger = finger;
        guide->fingerPoint = point;
    }
};

}  // namespace

TEST(FingerGuideClick, GrowsInASecondAfterStartThenPlaysItsParts) {
    TapHint t;
    t.h.run_for(0.9f);
    EXPECT_EQ(scale_of(t.hint), 0);
    // At 1.4 s the hint is still growing and its parts must wait; by 1.6 s it has full size and
    // the tweens play.
    t.h.run_for(0.5f);
    EXPECT_GT(scale_of(t.hint), 0);
    EXPECT_FALSE(t.finger->get_component<engine::ScaleTween>()->is_playing());
    t.h.run_for(0.2f);
    EXPECT_FLOAT_EQ(scale_of(t.hint), 1);
    EXPECT_TRUE(t.finger->get_component<engine::ScaleTween>()->is_playing());
    EXPECT_TRUE(t.point->get_component<engine::AlphaTween>()->is_playing());
}

TEST(FingerGuideClick, InactiveWhenItsShowComesItStaysHidden) {
    TapHint t;
    t.h.run_for(0.5f);
    // Inactive from 0.5 s to 1.5 s, the hint misses its show at 1 s, and activating it again does
    // not make up for it.
    t.hint->set_active(false);
    t.h.run_for(1);
    t.hint->set_active(true);
    t.h.run_for(2);
    EXPECT_EQ(scale_of(t.hint), 0);
}

TEST(FingerGuideClick, RemovedWhileGrowingItFadesAndIsGoneAfterThreeTenths) {
    TapHint t;
    t.h.run_for(1.2f);
    // At 1.2 s the growth is still under way, so removal has to take over from it.
    t.guide->FingerGuideDestroy();
    // The Ref turns false once the object is destroyed, where the raw pointer would dangle. It
    // also guards the read of the child's sprite below.
    engine::Ref<GameObject> hint(t.hint);
    t.h.run_for(0.25f);
    ASSERT_TRUE(hint);
    EXPECT_LT(t.point->get_component<engine::SpriteRenderer>()->color().a, 0.4f);
    t.h.run_for(0.1f);
    EXPECT_FALSE(hint);
    t.h.run_for(1);  // nothing scheduled touches the dead hint
}

namespace {

// A slide hint with two hands, each with a press tween on its inner part.
struct SlideHint {
    Harness h;
    GameObject* hint = GameObject::create("Slide hint");
    FingerGuideSlide* guide = nullptr;
    std::vector<GameObject*> hands;

    explicit SlideHint(bool start_active = true) {
        // The state is set before the guide is added, so a hint built inactive has a guide that
        // has not been activated yet.
        hint->set_active(start_active);
        guide = hint->add_component<FingerGuideSlide>();
        for (const char* name : {"hand 1", "hand 2"}) {
            GameObject* hand = GameObject::create(name, hint);
            GameObject* inner = GameObject::create("inner", hand);
            GameObject* turn = GameObject::create("turn", inner);
            // Starts out turned so that the test can see the guide set the finger's parent back to
            // 0 degrees.
            turn->transform().set_local_rotation(40);
            GameObject* finger = GameObject::create("finger", turn);
            GameObject* point = GameObject::create("point", inner);
            auto* press = inner->add_component<engine::PositionTween>();
            press->set_enabled(false);
            guide->myFinger.push_back({hand, press, finger, point});
            hands.push_back(hand);
        }
    }
    // Hands start at x = 0, so any positive value means that the hand has set off.
    float x(int hand) const {
        return hands[static_cast<std::size_t>(hand)]->transform().local_position().x;
    }
};

}  // namespace

TEST(FingerGuideSlide, HandsSetOffOneAfterAnotherAndStartOverAfterTheLast) {
    SlideHint s;
    s.h.run_for(0.1f);
    EXPECT_EQ(scale_of(s.hands[0]), 0);
    EXPECT_EQ(s.guide->myFinger[0].finger->parent()->transform().local_rotation(), 0);
    // Now at 1.95 s, between the first hand's start at 1.9 s and the second's at 2.1 s.
    s.h.run_for(1.85f);  // shown at 1 s; the first hand sets off at 1.9 s
    EXPECT_GT(s.x(0), 0);
    EXPECT_EQ(s.x(1), 0);
    s.h.run_for(0.25f);  // the second 0.2 s later
    EXPECT_GT(s.x(1), 0);
    s.h.run_for(1);  // 3.2 s: the last hand ends its slide
    EXPECT_NEAR(s.x(1), 10, 0.5f);
    s.h.run_for(0.15f);  // 3.35 s: a duration and 0.2 s after the last set off, reset
    EXPECT_EQ(s.x(0), 0);
    EXPECT_EQ(s.x(1), 0);
    EXPECT_FLOAT_EQ(s.guide->myFinger[0].depthTween->to.y, 3);
    // The reset comes at 3.3 s and the first hand sets off 0.9 s later, at 4.2 s; this check is at
    // 4.25 s.
    s.h.run_for(0.9f);  // and the loop runs again
    EXPECT_GT(s.x(0), 0);
}

TEST(FingerGuideSlide, OnlyTheCurveModeShowsAnything) {
    SlideHint s;
    s.guide->_SlideMode = FingerGuideSlide::SlideMode::Left;
    // Long enough to cover the show at 1 s and a whole slide in curve mode.
    s.h.run_for(3);
    EXPECT_EQ(scale_of(s.hands[0]), 0);
    EXPECT_EQ(s.x(0), 0);
}

TEST(FingerGuideSlide, ShownAsItIsActivatedItRunsOneLoop) {
    SlideHint s(false);
    s.h.run_for(0.5f);
    s.hint->set_active(true);
    // Called in the same frame as the activation, so the explicit show meets the guide's own
    // start-up, which must neither hide the hands nor begin another loop.
    s.guide->FingerGuideShow();
    s.h.run_for(1.05f);
    EXPECT_GT(s.x(0), 0);
    EXPECT_GT(scale_of(s.hands[0]), 0.9f) << "scene start did not hide it again";
    // A loop begun by a show one second after activation would have its first hand under way from
    // 1.9 s to 2.9 s, so 2.55 s tells one loop from two.
    s.h.run_for(1.5f);  // 2.55 s after the show: reset at 2.3, next set off at 3.2
    EXPECT_EQ(s.x(0), 0) << "a second loop would be sliding now";
    EXPECT_EQ(s.x(1), 0);
}

namespace {

GameObject* zone_body(const char* name, const char* tag, engine::Vec3 at) {
    GameObject* g = GameObject::create(name);
    g->set_tag(tag);
    g->transform().set_position(at);
    // Without gravity the body stays in the zone where it was placed.
    g->add_component<engine::Body>()->set_gravity_scale(0);
    g->add_component<engine::BoxCollider>();
    return g;
}

}  // namespace

TEST(GuideButton, SitsByTheCornerAndLeavesOnceWhenThePlayerArrives) {
    Harness h;
    GameObject* camera = GameObject::create("Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({0, 0, -10});
    camera->add_component<engine::Camera>()->orthographic = false;
    GameObject* zone = GameObject::create("Zone");
    zone->transform().set_position({20, 0, 0});
    zone->add_component<engine::BoxCollider>()->set_trigger(true);
    GameObject* hint = GameObject::create("Hint");
    // Kept inactive until the trigger zone is assigned. Activation places the hint at once, so its
    // position is checked without running a frame.
    hint->set_active(false);
    auto* sprite = hint->add_component<engine::SpriteRenderer>();
    // Starts transparent, so the alpha of 1 found later proves that the hint faded in.
    sprite->set_color({1, 1, 1, 0});
    hint->add_component<dinosea::GuideButton>()->disappearTrigger = zone;
    hint->set_active(true);
    // The screen's lower-right corner on the plane z = 0, then up and in.
    engine::Vec3 corner = camera->get_component<engine::Camera>()->screen_to_world({1280, 0}, 0);
    EXPECT_NEAR(hint->transform().position().x, corner.x - 2.2f, 1e-3f);
    EXPECT_NEAR(hint->transform().position().y, corner.y + 2, 1e-3f);

    // An untagged body in the zone for a whole second must have no effect, which shows that the
    // tag decides and not the contact alone.
    zone_body("Crab", "Untagged", {20, 0, 0});
    h.run_for(1);
    EXPECT_TRUE(hint->active_self()) << "only the player ends it";
    EXPECT_FLOAT_EQ(sprite->color().a, 1);

    GameObject* hero = zone_body("Hero", "Player", {20, 0, 0});
    // The zone is switched off while the hint is still fading; the hint itself goes inactive only
    // when the fade is over.
    h.run_for(0.25f);
    EXPECT_FALSE(zone->active_self());
    EXPECT_TRUE(hint->active_self());
    EXPECT_LT(sprite->color().a, 1);
    h.run_for(0.4f);
    EXPECT_FALSE(hint->active_self());
    zone->set_active(true);
    hint->set_active(true);
    // The hero has to leave first so that coming back counts as a new entry. The hint's departure
    // is already used up, so it stays.
    hero->transform().set_position({40, 0, 0});
    h.run_for(0.2f);
    hero->transform().set_position({20, 0, 0});
    h.run_for(1);
    EXPECT_TRUE(hint->active_self()) << "it leaves once";
}
