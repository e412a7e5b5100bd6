/*
 * Sends an object along a fixed diagonal path when it is seen and returns it to its start when a
 * second object, visi, goes out of view. The visibility handlers set up in on_start drive two
 * flags: isFly means a take-off is still wanted, isExist means the flight has begun. TakeOff sets
 * isExist and BackOnPerch clears both, which lets the cycle repeat. With no visi set, there is one
 * flight at most.
 */
#include "levels/turtle/SeaBirdFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kFlyAway = 15;
constexpr float kFlySpeed = 10;
constexpr float kTakeOffDelay = 0.5f;
}  // namespace

void SeaBirdFly::on_start() {
    birdSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    initPos = transform().position();
    movePos = {initPos.x - kFlyAway, initPos.y + kFlyAway, 0};
    // The path runs 15 left and 15 up, about 21.2 units, which takes about 2.1 seconds at speed
    // 10.
    flyTime = engine::Vec2::distance(initPos.xy(), movePos.xy()) / kFlySpeed;
    auto* own = VisibleEvent::Get(&game_object());
    own->Event_BecameVisible.Add(this, [this] {
        if (isExist) return;
        isFly = true;
        App::MgrTool().YieldMethod(
            kTakeOffDelay,
            [this] {
                // A bird that has left the view during the delay has had isFly cleared and stays
                // where it is.
                if (isFly) TakeOff();
            },
            this);
    });
    own->Event_BecameInvisible.Add(this, [this] {
        // Once in flight the bird leaves the view by its own movement, so that must not reset it;
        // the marker decides the return.
        if (!isExist) isFly = false;
    });
    if (auto* marker = visi.get())
        VisibleEvent::Get(marker)->Event_BecameInvisible.Add(this, [this] {
            if (isExist) BackOnPerch();
        });
}

void SeaBirdFly::TakeOff() {
    // Two quick showings leave two pending take-offs; the bird flies once.
    if (isExist) return;
    App::MgrAudio().RandomPlay({"bird_fly1", "bird_fly2", "bird_fly3"}, false);
    isExist = true;
    if (auto* s = birdSkelet.get()) {
        s->set_animation(0, "take off", false);
        s->add_animation(0, "fly", true);
    }
    auto& flight = engine::PositionTween::begin(game_object(), flyTime, movePos, true);
    // The take-off clip is already playing while the movement waits this random 0.1 to 0.5
    // seconds.
    flight.delay = engine::Random::global().range(0.1f, 0.5f);
    flight.reset_to_beginning();
    flight.play_forward();
    if (auto* p = par.get()) p->play();
    if (isWaterSurface) Splash();
}

void SeaBirdFly::Splash() {
    engine::GameObject* splash = waterBox.instantiate();
    // With nothing instantiated the flight simply goes on without a splash.
    if (!splash) return;
    splash->transform().set_position(transform().position());
    splash->transform().set_rotation(0);
    splash->transform().set_local_scale({0.1f, 0.1f, 0.1f});
    if (auto* body = splash->get_component<engine::Body>()) {
        body->set_mass(0.5f);
        body->add_force({0, 1});
    }
    // Removed after a second, so repeated flights don't pile up splashes.
    engine::GameObject::destroy(splash, 1);
}

void SeaBirdFly::BackOnPerch() {
    // A flight still under way would drag the bird on from its perch.
    if (auto* flight = game_object().get_component<engine::PositionTween>())
        flight->set_enabled(false);
    // Clearing isExist lets the next showing launch the bird again.
    isExist = false;
    isFly = false;
    transform().set_position(initPos);
    if (auto* s = birdSkelet.get()) s->set_animation(0, "wait", true);
}

ENGINE_COMPONENT(SeaBirdFly) {
    t.field("birdSkelet", &SeaBirdFly::birdSkelet);
    t.field("initPos", &SeaBirdFly::initPos);
    t.field("movePos", &SeaBirdFly::movePos);
    t.field("flyTime", &SeaBirdFly::flyTime);
    t.field("isExist", &SeaBirdFly::isExist);
    t.field("isFly", &SeaBirdFly::isFly);
    t.field("visi", &SeaBirdFly::visi);
    t.field("waterBox", &SeaBirdFly::waterBox);
    t.field("par", &SeaBirdFly::par);
    t.field("isWaterSurface", &SeaBirdFly::isWaterSurface);
    t.method("TakeOff", &SeaBirdFly::TakeOff);
}

}  // namespace dinosea
