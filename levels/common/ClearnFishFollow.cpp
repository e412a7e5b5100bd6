/*
 * Drives one fish through following, close-up and departure, with flags deciding which input
 * counts. While isFollow is set the physics step chases the target point; a tap clears it, asks
 * the station for the close-up and, two seconds later, sets isFinger so that touches steer the
 * fish. Spots that reach the mouth are counted by Eat, and the last one sets finished_, tells the
 * station and leads to Finish. Delayed callbacks can outlive the state they were started in, so
 * glide_ is raised to make older ones recognisable as stale.
 */
#include "levels/common/ClearnFishFollow.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/EyeLookPlayer.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
constexpr float kTurn = 0.05f;
constexpr float kSpeedLerp = 0.02f;
constexpr float kGlideSpeed = 5;
constexpr float kStepsPerUnit = 0.02f;
constexpr int kSharkCloseUpOrder = 380;
constexpr int kPutAwayOrder = -100;

void Zone(engine::GameObject& go, bool on) {
    for (auto* c : go.get_components<engine::Collider>()) c->set_enabled(on);
}
}  // namespace

// A distance of 3 gives 6, 1 gives 3 and 0.4 gives 0, so the fish slows down in stages and settles
// a little short of the point.
float ClearnFishFollow::AimSpeed(float d) {
    if (d > 2) return 6;
    if (d > 0.5f && d < 2) return 3;
    return 0;
}

void ClearnFishFollow::on_start() {
    // The skeleton is looked up on the first child and may turn out null, which is why each use of
    // fishSkelet checks it.
    if (engine::GameObject* body = game_object().child(0))
        fishSkelet = engine::Ref<engine::SkeletonAnimation>(
            body->get_component<engine::SkeletonAnimation>());
    if (isHolo) ShowHint(true);
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        OnTap();
    });
    if (auto* m = mouse.get())
        Collider2DEvent::Get(m)->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) {
                // The tag is looked for on the object entering the mouth, so it is the spots that
                // must carry "Mouse"; anything else touching the mouth is ignored.
                if (other.game_object().compare_tag("Mouse")) Eat(other.game_object());
            });
    if (auto* s = fishSkelet.get())
        VisibleEvent::Get(&s->game_object())->Event_BecameInvisible.Add(this, [this] {
            // isExist is set only for a fish that was sent away. One that is still coming in from
            // beyond the screen edge is invisible too and must stay active.
            if (isExist) game_object().set_active(false);
        });
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    gestures.on_finger_down(*this,
                            [this](int finger, engine::Vec2 at) { OnFingerDown(finger, at); });
    gestures.on_finger_up(*this, [this](int, engine::Vec2) { OnFingerUp(); });
}

// Switching the hint on restarts one-second loops with explicit start values: the point fades in
// while the circle grows from nothing and fades out. Either object may be missing.
void ClearnFishFollow::ShowHint(bool on) {
    engine::GameObject* c = circle.get();
    engine::GameObject* p = point.get();
    if (c) c->set_active(on);
    if (p) p->set_active(on);
    if (!on) return;
    if (p) {
        auto& fade = engine::AlphaTween::begin(*p, 1, 1);
        fade.from = 0;
        fade.style = engine::TweenStyle::Loop;
    }
    if (c) {
        auto& grow = engine::ScaleTween::begin(*c, 1, {1, 1, 1});
        grow.from = {0, 0, 0};
        grow.method = engine::TweenMethod::EaseIn;
        grow.style = engine::TweenStyle::Loop;
        auto& fade = engine::AlphaTween::begin(*c, 1, 0);
        fade.from = 1;
        fade.method = engine::TweenMethod::EaseIn;
        fade.style = engine::TweenStyle::Loop;
    }
}

// Clears what the previous visit left behind, such as the eaten count, finished_ and the mouth's
// disabled colliders, so the same fish can be used again.
void ClearnFishFollow::ComeToStation(int drawingOrder) {
    if (auto* s = fishSkelet.get()) s->sorting_order = drawingOrder;
    if (auto* m = mouse.get()) {
        m->set_active(true);
        Zone(*m, true);
    }
    Zone(game_object(), true);
    isFollow = true;
    isExist = false;
    eatIndex = 0;
    isFinger = false;
    finished_ = false;
    if (isHolo) ShowHint(true);
    // The tween that carried the fish away may still be running and would fight the following.
    if (auto* move = game_object().get_component<engine::PositionTween>()) move->set_enabled(false);
}

// Only the flags change here; the caller starts the movement. From now on, leaving the screen
// deactivates the fish.
void ClearnFishFollow::SendAway() {
    isFollow = false;
    isExist = true;
}

void ClearnFishFollow::LeaveCloseUp() {
    isFinger = false;
    ++glide_;  // the pending enable and glide ends see a newer count and do nothing
    cancel_invoke("IdleRandom");
}

void ClearnFishFollow::on_physics_step() {
    if (!isFollow) return;
    engine::GameObject* target = targetPos.get();
    engine::GameObject* player = playerTrans.get();
    if (!target || !player) return;
    auto& tr = transform();
    folloTargetPos = target->transform().position().xy();
    eulerAnglesZ = tr.rotation();
    angeleZ = MgrData::Anglez(player->transform().position(), tr.position());
    tr.set_rotation(level_math::TurnTowards(eulerAnglesZ, angeleZ, kTurn));
    // The flip is worked out from the rotation read before this step's turn, together with the
    // previous flip.
    scaleY = MgrData::OverTurnDir(eulerAnglesZ, scaleY);
    tr.set_local_scale({1, scaleY, 1});
    float d = engine::Vec2::distance(tr.position().xy(), folloTargetPos);
    maxSpeed = AimSpeed(d);
    // The speed itself is eased, which avoids jerks when the aim changes: from 0 towards 6 it goes
    // 0.12, then 0.2376.
    tempSpeed = engine::lerp(tempSpeed, maxSpeed, kSpeedLerp);
    // The height is limited to -13..8, so a target at y = 10 is followed at 8. The distance above
    // still uses the unlimited point.
    engine::Vec3 goal{folloTargetPos.x, engine::clamp(folloTargetPos.y, -13.0f, 8.0f), 0};
    engine::Vec3 p = tr.position();
    // Speed acts as a share of the remaining way: at 6 it is 6 * 0.02 = 0.12, so a fish 10 units
    // off moves 1.2 units in this step. Its depth is kept.
    tr.set_position(engine::lerp(p, {goal.x, goal.y, p.z}, tempSpeed * kStepsPerUnit));
}

void ClearnFishFollow::OnTap() {
    // Clearing isFollow below makes this guard reject a second tap while the close-up is opening.
    if (!isFollow) return;
    if (isHolo) ShowHint(false);
    isFollow = false;
    for (auto& ref : fish) {
        engine::GameObject* other = ref.get();
        if (!other) continue;
        Zone(*other, false);
        // Without this the others would keep chasing the target against their tween, and a tap on
        // one could open another close-up.
        if (auto* follower = other->get_component<ClearnFishFollow>()) follower->isFollow = false;
        engine::Vec3 p = other->transform().position();
        engine::PositionTween::begin(*other, 5, {p.x - 10, p.y, p.z}, true);
        other->transform().set_rotation(0);
        other->transform().set_local_scale({-1, 1, 1});
        if (engine::GameObject* second = other->child(1)) Zone(*second, false);
    }
    if (CleanerStation* st = station()) st->OpenCloseUp();
    // The number is taken now and compared when touch control is about to start; LeaveCloseUp
    // raises the counter in between if the close-up ends early.
    int visit = ++glide_;
    App::MgrTool().YieldMethod(
        0.5f,
        [this] {
            PlaceForCloseUp();
            Idle();
            // The tilt is set on its own because PlaceForCloseUp changes only position and scale.
            transform().set_rotation(-10);
        },
        this);
    App::MgrTool().YieldMethod(
        2,
        [this, visit] {
            // The child may have left the close-up meanwhile: the fish stays put away.
            if (visit != glide_) return;
            if (auto* m = mouse.get()) m->set_active(true);
            engine::Vec3 lo = engine::Camera::main_plane_point({0, 0});
            engine::Vec3 hi = engine::Camera::main_plane_point(
                {static_cast<float>(engine::Camera::screen_width()),
                 static_cast<float>(engine::Camera::screen_height())});
            // In both limits x is the lower bound and y the upper one, in world units and one unit
            // inside the screen. Edges at -9 and 9 give -8 and 8.
            dragClimpX = {lo.x + 1, hi.x - 1};
            dragClimpY = {lo.y + 1, hi.y - 1};
            // Steering opens last, once the drag limits have been set for the current screen.
            isFinger = true;
        },
        this);
}

void ClearnFishFollow::OnFingerDown(int finger, engine::Vec2 screen) {
    if (!isFinger) return;
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    engine::GameObject* under = gestures.object_under(finger);
    // A press on an object tagged "Click" belongs to that object and must not send the fish there.
    if (under && under->compare_tag("Click")) return;
    if (auto* s = fishSkelet.get()) s->set_animation(0, "youyong", true);
    App::MgrAudio().Play("1_bluefish", true, 1, 1);
    cancel_invoke("IdleRandom");
    if (under == &game_object()) {
        // A drag follows; a glide under way would fight it.
        if (auto* move = game_object().get_component<engine::PositionTween>())
            move->set_enabled(false);
        return;
    }
    engine::Vec3 p = engine::Camera::main_plane_point(screen);
    auto& tr = transform();
    float heading = MgrData::Anglez(p, tr.position());
    tr.set_rotation(heading);
    engine::Vec3 s = tr.local_scale();
    // Absolute values drop any earlier mirroring, such as the -2 of the shark's close-up, so the
    // flip depends on the new heading alone. The rotation therefore has to be set before this
    // line.
    tr.set_local_scale({std::fabs(s.x), MgrData::OverTurnDir(tr.rotation(), std::fabs(s.y)), s.z});
    // Constant speed again: 10 units take 10 / 5 = 2 seconds, and the callback below waits just as
    // long.
    float seconds = engine::Vec2::distance(p.xy(), tr.position().xy()) / kGlideSpeed;
    engine::PositionTween::begin(game_object(), seconds, {p.xy(), tr.position().z}, true);
    // A new tap one second into a two-second glide raises the counter, so the first callback finds
    // a different number and does not cut the second swim short.
    int glide = ++glide_;
    App::MgrTool().YieldMethod(
        seconds,
        [this, glide] {
            if (glide == glide_ && isFinger) Idle();
        },
        this);
}

void ClearnFishFollow::OnFingerUp() {
    // After a plain tap isDrag is false and the fish keeps swimming; the end of the glide brings
    // it to idle instead.
    if (!isFinger || !isDrag) return;
    cancel_invoke("IdleRandom");
    Idle();
    isDrag = false;
}

void ClearnFishFollow::OnDrag(engine::Vec2 delta) {
    if (!isFinger) return;
    // The base class handles the drag first, then the resulting position is pulled back inside the
    // limits.
    DragObject::OnDrag(delta);
    isDrag = true;
    engine::Vec3 p = transform().position();
    transform().set_position({engine::clamp(p.x, dragClimpX.x, dragClimpX.y),
                              engine::clamp(p.y, dragClimpY.x, dragClimpY.y), p.z});
}

void ClearnFishFollow::Idle() {
    if (App::MgrAudio().IsPlaying("1_bluefish"))
        App::MgrAudio().DestroyAudio("1_bluefish", 0, false);
    if (auto* s = fishSkelet.get()) s->set_animation(0, "idle", true);
    // Cancelling before scheduling keeps a single repeating timer however often Idle is called:
    // first after 1 second, then every 2.
    cancel_invoke("IdleRandom");
    invoke_repeating("IdleRandom", 1, 2);
}

void ClearnFishFollow::IdleRandom() {
    if (auto* s = fishSkelet.get()) {
        // The variation plays once and the looping idle is queued behind it, so the fish never
        // stops on its last frame.
        s->set_animation(0, "idle_zhayan", false);
        s->add_animation(0, "idle", true);
    }
}

void ClearnFishFollow::Eat(engine::GameObject& spot) {
    if (finished_) return;
    ++eatIndex;
    // The colliders go off at once so that a spot being swallowed cannot enter the mouth again and
    // count twice.
    Zone(spot, false);
    cancel_invoke("IdleRandom");
    if (auto* s = fishSkelet.get()) s->set_animation(0, "chidongxi", false);
    App::MgrTool().YieldMethod(
        0.667f,
        [this] {
            auto* s = fishSkelet.get();
            // Only the eating clip is replaced. If the child has sent the fish swimming in the
            // meantime, that animation stays.
            if (s && s->current_animation(0) == "chidongxi") s->set_animation(0, "idle", true);
        },
        this);
    // With the mouth as parent, the local move to zero below draws the spot into it even while the
    // fish is moving.
    if (auto* m = mouse.get()) spot.set_parent(m, true);
    engine::AlphaTween::begin(spot, 0.5f, 0);
    // The endless pulse would otherwise work against the shrinking.
    if (auto* pulse = spot.get_component<engine::ScaleTween>()) pulse->set_enabled(false);
    engine::Tweens::scale_to(&spot, {0, 0, 0}, 0.5f);
    engine::Tweens::move_local(&spot, {0, 0, 0}, 0.5f);
    App::MgrAudio().RandomPlay({"1_spot_over1", "1_spot_over2", "1_spot_over3"}, false);
    if (eatIndex >= footSum) {
        // The last spot: finish once, and the back button may not start a second way out.
        finished_ = true;
        if (auto* m = mouse.get()) Zone(*m, false);
        if (CleanerStation* st = station()) st->LastSpotEaten();
        // The wait of 0.7 seconds outlasts the 0.5-second fade and shrink, so the last spot is
        // gone before the fish turns away.
        App::MgrTool().YieldMethod(
            0.7f, [this] { Finish(); }, this);
    }
}

void ClearnFishFollow::Finish() {
    if (auto* s = fishSkelet.get()) s->set_animation(0, "youyong", true);
    auto& tr = transform();
    tr.set_rotation(0);
    engine::Vec3 s = tr.local_scale();
    // The sign is forced rather than flipped, so the fish faces left whatever its scale was. From
    // x = 5 it then swims to -15 in 3 seconds.
    tr.set_local_scale({-std::fabs(s.x), std::fabs(s.y), s.z});
    engine::Vec3 p = tr.position();
    engine::PositionTween::begin(game_object(), 3, {p.x - 20, p.y, 0}, true);
    isFinger = false;
    if (CleanerStation* st = station()) st->CleaningDone();
}

// The result is null when the chosen reference is empty or its component is not a CleanerStation,
// so callers check it.
CleanerStation* ClearnFishFollow::station() const {
    return CleanerStation::Of(isSharkScrene ? enter.get() : enterForm.get());
}

void ClearnFishFollow::PlaceForCloseUp() {
    if (!isSharkScrene) {
        transform().set_position(fishPos);
        transform().set_local_scale({1, 1, 1});
        for (auto& ref : fish)
            if (engine::GameObject* other = ref.get()) other->set_active(false);
        return;
    }
    // The shark's close-up: the fish big on the right, drawn over the shark, which turns its
    // eye to it; the rest of the group is put away behind everything.
    engine::Vec3 at = level_math::ScreenFractionToWorld(0.7f, 0.4f);
    transform().set_position({at.x, at.y, transform().position().z});
    if (auto* s = fishSkelet.get()) s->sorting_order = kSharkCloseUpOrder;
    transform().set_local_scale({-2, 2, 2});
    if (engine::GameObject* watcher = eye.get())
        if (auto* look = watcher->get_component<EyeLookPlayer>()) {
            // The target is assigned before the component is enabled, so it has something to look
            // at from the start.
            look->seaTurtle = engine::Ref<engine::GameObject>(&game_object());
            look->set_enabled(true);
        }
    for (auto& ref : fish) {
        engine::GameObject* other = ref.get();
        if (!other) continue;
        if (auto* follower = other->get_component<ClearnFishFollow>())
            if (auto* s = follower->fishSkelet.get()) s->sorting_order = kPutAwayOrder;
        other->set_active(false);
    }
}

ENGINE_COMPONENT(ClearnFishFollow) {
    t.base<DragObject>();
    t.field("fish", &ClearnFishFollow::fish);
    t.field("eye", &ClearnFishFollow::eye);
    t.field("mouse", &ClearnFishFollow::mouse);
    t.field("circle", &ClearnFishFollow::circle);
    t.field("point", &ClearnFishFollow::point);
    t.field("targetPos", &ClearnFishFollow::targetPos);
    t.field("playerTrans", &ClearnFishFollow::playerTrans);
    t.field("enterForm", &ClearnFishFollow::enterForm);
    t.field("enter", &ClearnFishFollow::enter);
    t.field("fishPos", &ClearnFishFollow::fishPos);
    t.field("tempSpeed", &ClearnFishFollow::tempSpeed);
    t.field("footSum", &ClearnFishFollow::footSum);
    t.field("eatIndex", &ClearnFishFollow::eatIndex);
    t.field("isFinger", &ClearnFishFollow::isFinger);
    t.field("isHolo", &ClearnFishFollow::isHolo);
    t.field("isExist", &ClearnFishFollow::isExist);
    t.field("isSharkScrene", &ClearnFishFollow::isSharkScrene);
    t.field("isFollow", &ClearnFishFollow::isFollow);
    t.field("fishSkelet", &ClearnFishFollow::fishSkelet);
    t.field("dragClimpX", &ClearnFishFollow::dragClimpX);
    t.field("dragClimpY", &ClearnFishFollow::dragClimpY);
    t.field("folloTargetPos", &ClearnFishFollow::folloTargetPos);
    t.field("maxSpeed", &ClearnFishFollow::maxSpeed);
    t.field("angeleZ", &ClearnFishFollow::angeleZ);
    t.field("eulerAnglesZ", &ClearnFishFollow::eulerAnglesZ);
    t.field("scaleY", &ClearnFishFollow::scaleY);
    t.field("isDrag", &ClearnFishFollow::isDrag);
    // The registered name has to match the string passed to invoke_repeating and cancel_invoke.
    t.method("IdleRandom", &ClearnFishFollow::IdleRandom);
}

}  // namespace dinosea
