/*
 * Carries the turtle along a row of points with its body frozen. A trigger entry starts
 * EnterOrean, which has BuildPathAhead choose the remaining points, tweens the turtle to the first
 * of them and then lets tweenPath move it. isEnter bars a second ride meanwhile, and seaState is
 * read again after each wait in case the turtle is gone.
 */
#include "levels/turtle/OreanCurrent.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/TweenPathValue.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kRideSpeed = 20;
// Equals 8 units per second: a turtle 4 units from its first point gets there in half a second.
constexpr float kApproachSecondsPerUnit = 0.125f;
constexpr float kEdgePush = 200;
constexpr engine::Vec3 kRideScale{0.8f, 0.8f, 1};
}  // namespace

void OreanCurrent::on_trigger_enter(engine::Collider& other) {
    if (isEnter || !other.game_object().compare_tag("Player")) return;
    auto* rider = turtle::Of(other.game_object());
    if (!rider) return;
    isEnter = true;
    seaState = engine::Ref<SeaTurtleCtr>(rider);
    start_routine(EnterOrean());
}

// Pushes against the turtle's own up direction, whatever side of the edge was touched.
void OreanCurrent::on_contact_begin(const engine::Contact& contact) {
    if (!contact.other_object || !contact.other_object->compare_tag("Player")) return;
    auto* rider = turtle::Of(*contact.other_object);
    if (!rider) return;
    seaState = engine::Ref<SeaTurtleCtr>(rider);
    if (auto* body = rider->turtleRigi.get()) body->add_force(rider->transform().up() * -kEdgePush);
}

// Only x is compared, and the first match wins, so ipathPos must be listed from left to right.
// With points at x 10, 30 and 50 on one height and a rider at 20, movePoint is the point at 30,
// two points go into the path and the ride lasts 20 / 20 = 1 second. The duration uses the
// straight line from first to last point, so a winding path is ridden faster than kRideSpeed.
bool OreanCurrent::BuildPathAhead(float riderX) {
    auto* path = tweenPath.get();
    if (!path) return false;
    std::size_t first = ipathPos.size();
    for (std::size_t i = 0; i < ipathPos.size(); ++i)
        if (ipathPos[i] && ipathPos[i]->transform().position().x > riderX) {
            first = i;
            break;
        }
    // Also the way out for an empty list; the path keeps its earlier contents.
    if (first == ipathPos.size()) return false;
    movePoint = ipathPos[first]->transform().position().xy();
    path->pathsPos.clear();
    pathI = 0;
    for (std::size_t i = first; i < ipathPos.size(); ++i, ++pathI)
        if (ipathPos[i]) path->pathsPos.push_back(ipathPos[i]->transform().local_position());
    engine::Vec2 last = ipathPos.back()->transform().position().xy();
    path->duration = engine::Vec2::distance(movePoint, last) / kRideSpeed;
    return true;
}

engine::Routine OreanCurrent::EnterOrean() {
    SeaTurtleCtr* t = seaState.get();
    // A rider past the last point has nowhere to go: no ride, and the current stays usable.
    if (!t || !BuildPathAhead(t->transform().position().x)) {
        isEnter = false;
        co_return;
    }
    turtle::WriteState(*t, turtle::State::systemStr);
    if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::freeze_all);
    turtle::SetAnim(*t, turtle::Anim::swimming);
    App::MgrAudio().Play("1_flashwave", false, 1, 1);
    engine::Vec3 at = t->transform().position();
    enterTime = engine::Vec2::distance(at.xy(), movePoint) * kApproachSecondsPerUnit;
    // Move, turn and shrink share enterTime, so all three are done when the path takes over.
    engine::PositionTween::begin(t->game_object(), enterTime, {movePoint, at.z}, true);
    engine::Tweens::rotate_to(&t->game_object(), 0, enterTime);
    engine::ScaleTween::begin(t->game_object(), enterTime, kRideScale);
    co_await engine::wait_seconds(enterTime);
    if (!(t = seaState.get())) co_return;
    float ride = 0;
    if (auto* path = tweenPath.get()) {
        path->PathMove(t->game_object());
        ride = path->duration;
    }
    // The last half second of the ride is kept for growing back and fading the sound: a 2 second
    // ride waits 1.5 here and 0.5 below.
    co_await engine::wait_seconds(ride - 0.5f);
    if (!(t = seaState.get())) co_return;
    engine::ScaleTween::begin(t->game_object(), 0.5f, {1, 1, 1});
    App::MgrData().AudioFadeInOrOut("1_flashwave", 1, 0, 0.5f);
    App::MgrAudio().Play("1_flashwave_out", false, 1, 1);
    co_await engine::wait_seconds(0.5f);
    if ((t = seaState.get())) {
        turtle::WriteState(*t, turtle::State::playerStr);
        if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::freeze_rotation);
    }
    // Cleared last, so trigger entries during the ride start nothing.
    isEnter = false;
}

ENGINE_COMPONENT(OreanCurrent) {
    t.field("ipathPos", &OreanCurrent::ipathPos);
    t.field("tweenPath", &OreanCurrent::tweenPath);
    t.field("isEnter", &OreanCurrent::isEnter);
    t.field("enterTime", &OreanCurrent::enterTime);
    t.field("seaState", &OreanCurrent::seaState);
    t.field("movePoint", &OreanCurrent::movePoint);
    t.field("pathI", &OreanCurrent::pathI);
}

}  // namespace dinosea
