/*
 * Throws a jellyfish that touches the eddy across to the other side. on_trigger_enter stores it in
 * acalephState and starts UnderPar, which takes control away, tweens jellyfish and camera to the
 * same goal while the jellyfish spins, and hands control back. Apart from that, on_start ties the
 * swirl sound to a child zone.
 */
#include "levels/jellyfish/UnderCurrent.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
constexpr const char* kSwirl = "2_eddy_ loop";
constexpr float kSwirlFade = 1;
constexpr float kSpinTime = 1.2f;
constexpr float kSpin = 540;  // one and a half turns
constexpr int kSoundZone = 2;
}  // namespace

void UnderCurrent::on_start() {
    engine::GameObject* zone = game_object().child(kSoundZone);
    // Without that child the eddy still works, only without its swirl.
    if (!zone) return;
    auto* relay = Collider2DEvent::Get(zone);
    relay->Event_TriggerEnter2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
        if (jellyfish::Of(other)) App::MgrData().AudioFadeInOrOut(kSwirl, 0, 1, kSwirlFade);
    });
    relay->Event_TriggerExit2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
        if (jellyfish::Of(other)) App::MgrData().AudioFadeInOrOut(kSwirl, 1, 0, kSwirlFade);
    });
}

void UnderCurrent::on_trigger_enter(engine::Collider& other) {
    AcalephSwimming* jelly = jellyfish::Of(other);
    if (!jelly) return;
    acalephState = engine::Ref<AcalephSwimming>(jelly);
    start_routine(UnderPar());
}

engine::Routine UnderCurrent::UnderPar() {
    AcalephSwimming* jelly = acalephState.get();
    if (!jelly) co_return;
    // Control is taken before the tweens start, so that the child's steering does not compete with
    // them.
    jelly->_AcaleCtr(jellyfish::Ctr::camerCtr);
    jelly->_AcaleAnim(jellyfish::Anim::surprise);
    jelly->tempSpeed = 0;
    App::MgrAudio().Play("2_jellyfish_circle", false, 1, 1);

    float centre = transform().position().y;
    // A jellyfish above the centre goes to underPos; one below it, or exactly level, goes to
    // upPos. The camera takes the goal's z as well, while the jellyfish stays on z 0.
    engine::Vec3 goal = jelly->transform().position().y > centre ? underPos : upPos;
    if (auto* c = cam.get()) engine::PositionTween::begin(*c, kSpinTime, goal, true);
    engine::PositionTween::begin(jelly->game_object(), kSpinTime, {goal.x, goal.y, 0}, true);
    engine::Tweens::rotate_by(&jelly->game_object(), kSpin, kSpinTime)
        .ease(engine::Ease::InOutSine);
    // The extra 0.01 s lets the tweens finish before the child gets control back.
    co_await engine::wait_seconds(kSpinTime + 0.01f);

    if (!(jelly = acalephState.get())) co_return;
    // Tested after the throw, so the sound belongs to a jellyfish that has come out above the
    // centre.
    if (jelly->transform().position().y > centre) App::MgrAudio().Play("2_rockrain", false, 1, 1);
    jellyfish::HandBack(*jelly);
}

ENGINE_COMPONENT(UnderCurrent) {
    t.field("acalephState", &UnderCurrent::acalephState);
    t.field("underPos", &UnderCurrent::underPos);
    t.field("upPos", &UnderCurrent::upPos);
    t.field("cam", &UnderCurrent::cam);
}

}  // namespace dinosea
