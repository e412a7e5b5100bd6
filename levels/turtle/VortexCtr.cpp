/*
 * Plays one scripted ride, started by the first "Player" collider that has a turtle controller
 * above it. VertexUp runs in timed stages: centre, lift, throw, landing and handing control back.
 * Each stage starts tweens and waits for their computed duration, so the tweens and the waits must
 * use the same times. The turtle, whirlpool and camera are looked up again after waits, as they
 * may have gone in the meantime.
 */
#include "levels/turtle/VortexCtr.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kCentreSpeed = 10;
constexpr float kLiftSpeed = 15;
constexpr float kCameraZ = -10;

void MoveWorld(engine::GameObject* go, engine::Vec3 to, float seconds) {
    if (go) engine::PositionTween::begin(*go, seconds, to, true);
}
}  // namespace

void VortexCtr::on_start() {
    if (auto* v = vortex.get()) initY = v->transform().position().y;
}

void VortexCtr::on_trigger_enter(engine::Collider& other) {
    if (ridden_ || !other.game_object().compare_tag("Player")) return;
    auto* rider = turtle::Of(other.game_object());
    if (!rider) return;
    // Set only once a controller is found, so a "Player" object without one doesn't use up the
    // ride.
    ridden_ = true;
    seaTurtle = engine::Ref<SeaTurtleCtr>(rider);
    start_routine(VertexUp());
}

engine::Routine VortexCtr::VertexUp() {
    SeaTurtleCtr* t = seaTurtle.get();
    App::MgrAudio().Play("1_wave1", false, 1, 1);
    for (auto* zone : game_object().get_components<engine::Collider>()) zone->set_enabled(false);
    if (auto* c = cam.get()) c->smoothTime = 0.3f;
    turtle::SetState(*t, turtle::State::camerCtr);
    turtle::SetAnim(*t, turtle::Anim::swimming);
    // With the body frozen, physics can't pull against the position tweens until the throw.
    if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::freeze_all);
    engine::Vec3 p = t->transform().position();
    // At 10 units a second, a turtle 5 units left of hightPos.x is centred in 0.5 seconds.
    centerTime = (hightPos.x - p.x) / kCentreSpeed;
    engine::GameObject* camera = cam ? &cam->game_object() : nullptr;
    engine::GameObject* v = vortex.get();
    MoveWorld(camera, {hightPos.x, p.y, kCameraZ}, centerTime);
    MoveWorld(&t->game_object(), {hightPos.x, p.y, 0}, centerTime);
    if (v) MoveWorld(v, {v->transform().position().x, p.y, 0}, centerTime);
    engine::Tweens::rotate_to(&t->game_object(), 0, centerTime);
    co_await engine::wait_seconds(centerTime);
    // The routine ends here if the turtle was destroyed during the wait; the raw pointer from
    // before the wait must not be used again.
    if (!(t = seaTurtle.get())) co_return;

    turtle::SetAnim(*t, turtle::Anim::surpriseSwim);
    App::MgrAudio().Play("1_tort_excited1", false, 1, 1);
    // A climb of 30 units at 15 a second lasts 2 seconds, shared by the turtle, whirlpool and
    // camera so that they rise together.
    lastTime = (hightPos.y - t->transform().position().y) / kLiftSpeed;
    MoveWorld(&t->game_object(), {hightPos, 0}, lastTime);
    if ((v = vortex.get())) MoveWorld(v, {hightPos, 0}, lastTime);
    if ((camera = cam ? &cam->game_object() : nullptr))
        MoveWorld(camera, {hightPos, kCameraZ}, lastTime);
    // A skeleton on a child has its own rotation, which the turn of the turtle's object above
    // doesn't level. It finishes one second after the lift.
    if (engine::GameObject* skelet = turtle::SkeletonChild(*t))
        engine::Tweens::rotate_to(skelet, 0, lastTime + 1);
    co_await engine::wait_seconds(lastTime);
    if (!(t = seaTurtle.get())) co_return;

    App::MgrData().CrossAudioPlay("amb_water", "1_amb_air2", 1.5f);
    turtle::SetState(*t, turtle::State::systemStr);
    t->isLand = true;
    if (auto* b = t->turtleRigi.get()) {
        // Position must be released before the push, since a fully frozen body wouldn't move;
        // rotation stays locked during the flight.
        b->set_constraints(engine::Constraints::freeze_rotation);
        b->add_force(addUpForce);
        b->set_gravity_scale(2);
        b->set_linear_drag(1);
    }
    turtle::SetAnim(*t, turtle::Anim::dropLand);
    co_await engine::wait_seconds(1.1f);
    if (!(t = seaTurtle.get())) co_return;

    if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::none);
    turtle::SwimColl(*t, false);
    // The whirlpool sinks back to the height stored by on_start.
    if ((v = vortex.get())) MoveWorld(v, {v->transform().position().x, initY, 0}, 2);
    // The turtle changes from its water zone to its foot, and the ground is switched on in the
    // same step to carry it.
    turtle::FootColl(*t, true);
    if (auto* ground = terrColl.get()) ground->set_active(true);
    turtle::SetAnim(*t, turtle::Anim::landIdle);
    App::MgrAudio().Play("1_tort_landsand", false, 1, 1);
    for (auto& par : pars)
        if (auto* ps = par.get()) ps->play();
    co_await engine::wait_seconds(0.5f);
    if (auto* c = cam.get()) c->smoothTime = 0.5f;
    // The player state comes back last, after the landing pose and half a second of rest.
    if ((t = seaTurtle.get())) turtle::SetState(*t, turtle::State::playerStr);
    if (auto* back = downColl.get()) back->set_active(true);
}

ENGINE_COMPONENT(VortexCtr) {
    t.field("cam", &VortexCtr::cam);
    t.field("terrColl", &VortexCtr::terrColl);
    t.field("downColl", &VortexCtr::downColl);
    t.field("vortex", &VortexCtr::vortex);
    t.field("seaTurtle", &VortexCtr::seaTurtle);
    t.field("hightPos", &VortexCtr::hightPos);
    t.field("addUpForce", &VortexCtr::addUpForce);
    t.field("pars", &VortexCtr::pars);
    t.field("centerTime", &VortexCtr::centerTime);
    t.field("lastTime", &VortexCtr::lastTime);
    t.field("initY", &VortexCtr::initY);
}

}  // namespace dinosea
