/*
 * Moves the turtle between swimming and walking with timed sequences of tweens, animations and
 * physics settings. OnEnter picks UpLand or DownLand from the tag of the collider and the turtle's
 * isLand flag, and on the end shore UpLand hands over to EndCtr, which loads the next level. Each
 * sequence takes the state away from playerStr first; UpLand and DownLand give it back as one of
 * their last steps, EndCtr does not.
 */
#include "levels/turtle/LandUpAndDown.h"

#include <cmath>

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrLevel.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

using turtle::Anim;
using turtle::State;

void LandUpAndDown::on_start() {
    Collider2DEvent::Get(&game_object())
        ->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) { OnEnter(other); });
}

// The playerStr test keeps DownLand from starting while UpLand is still finishing: the foot
// colliders and isLand are switched on there before the state returns to playerStr.
void LandUpAndDown::OnEnter(engine::Collider& other) {
    SeaTurtleCtr* t = seaTurtle.get();
    if (!t) return;
    if (other.game_object().compare_tag("Player") && !t->isLand)
        start_routine(UpLand());
    else if (other.game_object().compare_tag("Foot") && t->isLand &&
             turtle::GetState(*t) == State::playerStr)
        start_routine(DownLand());
}

engine::Routine LandUpAndDown::UpLand() {
    SeaTurtleCtr* t = seaTurtle.get();
    App::MgrData().CrossAudioPlay("amb_water", "1_amb_air2", 1.5f);
    turtle::SetState(*t, State::systemStr);
    turtle::SetAnim(*t, Anim::swimming);
    turtle::SwimColl(*t, false);
    engine::Body* body = t->turtleRigi.get();
    // The body is frozen while the tweens below move and turn the turtle; it is released once they
    // have ended.
    if (body) body->set_constraints(engine::Constraints::freeze_all);
    // The tween outlives this step, so it holds a Ref and tests it at each call instead of keeping
    // the raw pointer.
    engine::Ref<SeaTurtleCtr> ref(t);
    engine::Tweens::value([ref] { return ref ? ref->tempSpeed : 0.0f; },
                          [ref](float v) {
                              if (ref) ref->tempSpeed = v;
                          },
                          0, 2.5f, t);
    auto& tt = t->transform();
    if (isRightUp) {
        turtle::SetDir(*t, turtle::Dir::right);
    } else {
        turtle::SetDir(*t, turtle::Dir::left);
        // The half turn is the counterpart of the one at the end of DownLand. A rotation of 170
        // becomes -10 before the tween turns it to roteZ.
        tt.set_rotation(tt.rotation() - 180);
    }
    if (engine::GameObject* skelet = turtle::SkeletonChild(*t))
        engine::Tweens::rotate_to(skelet, 0, 1.9f);
    engine::Tweens::rotate_to(&t->game_object(), roteZ, 1.9f);
    // Lasts as long as the two waits below together, 1.5 + 1 seconds, so the turtle has arrived
    // when it is switched to land mode.
    engine::PositionTween::begin(t->game_object(), 2.5f, {landPos2, tt.position().z}, true);
    co_await engine::wait_seconds(1.5f);
    if (!(t = seaTurtle.get())) co_return;
    turtle::SetAnim(*t, Anim::landWalk);
    co_await engine::wait_seconds(1);
    if (!(t = seaTurtle.get())) co_return;
    turtle::FootColl(*t, true);
    t->isLand = true;
    if (auto* b = t->turtleRigi.get()) {
        // Gravity lets the turtle drop the rest of the way, as ShoreLandingRule.cpp accepts a
        // landPos2 up to 2 units above the ground.
        b->set_gravity_scale(2);
        b->set_constraints(engine::Constraints::none);
    }
    if (isEndUpLand) {
        start_routine(EndCtr());
    } else {
        turtle::SetAnim(*t, Anim::landIdle);
        turtle::SetState(*t, State::playerStr);
    }
}

// Counted from the start, the push comes at 0.35 seconds, the foot colliders go off at 0.467,
// gravity ends at 1.667 and the state returns to playerStr at 2.134. The turtle is fetched again
// after the waits, and the routine ends if it is gone.
engine::Routine LandUpAndDown::DownLand() {
    SeaTurtleCtr* t = seaTurtle.get();
    App::MgrData().CrossAudioPlay("1_amb_air2", "amb_water", 1.5f);
    turtle::SetState(*t, State::systemStr);
    turtle::SetAnim(*t, Anim::upWater1);
    if (engine::GameObject* skelet = turtle::SkeletonChild(*t))
        engine::Tweens::rotate_to(skelet, -22.57f, 1.5f);
    co_await engine::wait_seconds(0.15f);
    App::MgrAudio().RandomPlay({"1_tort_happy1", "1_tort_happy2", "1_tort_happy3"}, false);
    co_await engine::wait_seconds(0.2f);
    if (!(t = seaTurtle.get())) co_return;
    App::MgrAudio().Play("1_tort_dive2", false, 1, 1);
    if (auto* b = t->turtleRigi.get()) {
        // Drag is lowered for the leap and raised to 3 once the turtle is in the water.
        b->set_linear_drag(1);
        b->add_force(addFoce);
    }
    co_await engine::wait_seconds(0.117f);
    if (!(t = seaTurtle.get())) co_return;
    turtle::FootColl(*t, false);
    turtle::SetAnim(*t, Anim::upWater2);
    co_await engine::wait_seconds(1.2f);
    if (!(t = seaTurtle.get())) co_return;
    turtle::SwimColl(*t, true);
    if (auto* b = t->turtleRigi.get()) {
        b->set_gravity_scale(0);
        b->set_linear_drag(3);
    }
    turtle::SetAnim(*t, Anim::upWater3);
    co_await engine::wait_seconds(0.467f);
    if (!(t = seaTurtle.get())) co_return;
    // Cleared 0.467 seconds after the swim colliders come on, so their contact with this zone in
    // between does not start UpLand.
    t->isLand = false;
    auto& tt = t->transform();
    // Swaps a mirrored x for a mirrored y plus a half turn, which looks the same: scale (-1, 1) at
    // rotation 0 becomes (1, -1) at -180.
    if (tt.local_scale().x < 0) {
        tt.set_local_scale({1, -1, 1});
        tt.set_rotation(tt.rotation() - 180);
    }
    turtle::SetState(*t, State::playerStr);
    if (auto* b = t->turtleRigi.get()) {
        b->set_constraints(engine::Constraints::freeze_rotation);
        b->set_velocity({0, 0});
    }
    turtle::SetAnim(*t, t->isPress ? Anim::swimming : Anim::idle);
}

// The turtle, its parents and the camera are each optional after the first wait or where they are
// tested, and the level change after 4.267 seconds happens without them too.
engine::Routine LandUpAndDown::EndCtr() {
    SeaTurtleCtr* t = seaTurtle.get();
    turtle::SetState(*t, State::camerCtr);
    turtle::SetAnim(*t, Anim::landWalk);
    if (auto* camera = cam.get()) engine::PositionTween::begin(*camera, 2, camMovePos, true);
    App::MgrAudio().Play("bgm_win", false, 1, 1);
    co_await engine::wait_seconds(2);
    if (auto* dad = dadSkelet.get()) {
        dad->set_animation(0, "ludi_kaixin", false);
        dad->add_animation(0, "ludi_idle", true);
    }
    if (auto* mum = mamSkelet.get()) {
        mum->set_animation(0, "kaixin", false);
        mum->add_animation(0, "ludi_idle", true);
    }
    co_await engine::wait_seconds(0.2f);
    App::MgrAudio().Play("1_end_call", false, 1, 1);
    co_await engine::wait_seconds(0.4f);
    if ((t = seaTurtle.get())) turtle::SetAnim(*t, Anim::landHappy);
    co_await engine::wait_seconds(1.667f);
    if ((t = seaTurtle.get())) turtle::SetAnim(*t, Anim::landIdle);
    App::MgrLevel().Load("choice", 0.2f, LoadType::LoadingStreamFadeAsync);
}

ENGINE_COMPONENT(LandUpAndDown) {
    t.field("seaTurtle", &LandUpAndDown::seaTurtle);
    t.field("isRightUp", &LandUpAndDown::isRightUp);
    t.field("isEndUpLand", &LandUpAndDown::isEndUpLand);
    // ShoreLandingRule.cpp reports a scene whose value here is off the ground or below the water
    // surface.
    t.field("landPos2", &LandUpAndDown::landPos2);
    t.field("addFoce", &LandUpAndDown::addFoce);
    t.field("camMovePos", &LandUpAndDown::camMovePos);
    t.field("roteZ", &LandUpAndDown::roteZ);
    t.field("dadSkelet", &LandUpAndDown::dadSkelet);
    t.field("mamSkelet", &LandUpAndDown::mamSkelet);
    t.field("cam", &LandUpAndDown::cam);
}

}  // namespace dinosea
