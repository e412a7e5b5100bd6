/*
 * Plays a feeding sequence of fixed length when a jellyfish's Player-tagged collider enters. The
 * trigger latches `eaten_`, remembers the jellyfish and starts EatAcleph, which takes control
 * away, has SendPieces schedule the flights, and gives control back before it destroys the
 * cluster. The reference is fetched anew after the waits, so the sequence runs on if the jellyfish
 * has gone.
 */
#include "levels/jellyfish/EatWorm.h"

#include "characters/AcalephSwimming.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kPieceStep = 0.2f;
constexpr float kFlightTime = 1;
constexpr float kHop = 2;
constexpr int kInFront = 50;

using Ctr = AcalephSwimming::AcaleCtr;
using Anim = AcalephSwimming::AcaleAnimType;

void PlayOnce(const char* clip) {
    App::MgrAudio().Play(clip, false, 1, 1);
}
}  // namespace

void EatWorm::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    auto* jellyfish = other.game_object().get_component_in_parent<AcalephSwimming>();
    // The cluster is eaten once, and only by the jellyfish.
    if (eaten_ || !jellyfish) return;
    eaten_ = true;
    acalephState = engine::Ref<AcalephSwimming>(jellyfish);
    start_routine(EatAcleph());
}

void EatWorm::SendPieces() {
    for (engine::GameObject* piece : game_object().children()) {
        auto& shrink = engine::ScaleTween::begin(*piece, kFlightTime, {0, 0, 0});
        // Shrinking and flight share one delay and one length, so a piece vanishes as it arrives.
        // Starting from 0, the pieces leave at 0, 0.2, 0.4 s and so on.
        shrink.delay = time;
        App::MgrTool().CollectionAnimation(eatPos.get(), piece, piece->child(0), kHop, kFlightTime,
                                           time, {});
        // Adds up in the field itself, so a second call would start after the last piece of the
        // first; `eaten_` keeps it to one.
        time += kPieceStep;
    }
}

engine::Routine EatWorm::EatAcleph() {
    if (auto* j = acalephState.get()) {
        j->_AcaleAnim(Anim::idle);
        j->_AcaleCtr(Ctr::systemCtr);
    }
    SendPieces();
    PlayOnce("2_food_fly");
    co_await engine::wait_seconds(0.1f);
    PlayOnce("2_food_fly");
    co_await engine::wait_seconds(0.1f);
    PlayOnce("2_food_fly");
    co_await engine::wait_seconds(0.3f);
    // The pieces not yet on their way are drawn in front of the jellyfish.
    for (engine::GameObject* piece : game_object().children()) {
        engine::GameObject* picture = piece->child(0);
        if (auto* sprite = picture ? picture->get_component<engine::SpriteRenderer>() : nullptr)
            sprite->set_sorting_order(kInFront);
    }
    co_await engine::wait_seconds(0.5f);
    // One second has passed since the pieces were sent, which is when a first piece with no delay
    // ends its flight.
    if (auto* j = acalephState.get()) j->_AcaleAnim(Anim::eat);
    co_await engine::wait_seconds(0.6f);
    PlayOnce("2_eat_food");
    if (auto* par = eatPar.get()) {
        // Moved only now, so the burst appears where the mouth is at this moment; with no mouth
        // set it plays where it stands.
        if (auto* mouth = eatPos.get())
            par->transform().set_position(mouth->transform().position());
        par->play();
    }
    co_await engine::wait_seconds(1);
    if (auto* j = acalephState.get()) j->_AcaleAnim(Anim::happy);
    co_await engine::wait_seconds(1.6f);
    if (auto* j = acalephState.get()) {
        j->_AcaleCtr(Ctr::playerCtr);
        // About 4.2 s have passed since control was taken, so the finger's present state decides
        // the animation.
        j->_AcaleAnim(j->isPress ? Anim::swimming : Anim::idle);
    }
    co_await engine::wait_seconds(1);
    // Comes last because the routine belongs to this object and still needs it until here.
    engine::GameObject::destroy(&game_object());
}

ENGINE_COMPONENT(EatWorm) {
    t.field("eatPos", &EatWorm::eatPos);
    t.field("eatPar", &EatWorm::eatPar);
    t.field("acalephState", &EatWorm::acalephState);
    t.field("time", &EatWorm::time);
}

}  // namespace dinosea
