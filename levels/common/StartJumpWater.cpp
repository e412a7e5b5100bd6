#include "levels/common/StartJumpWater.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/TweenPathValue.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kReleaseDelay = 0.7f;
}

StartJumpWater::KnockBack StartJumpWater::KnockBackOf(int index) {
    switch (index) {
        case 0:
            return {250, -300};
        case 1:
            return {200, -250};
        case 2:
            return {100, -150};
        default:
            return {150, -150};
    }
}

void StartJumpWater::on_start() {
    if (engine::GameObject* head = game_object().child(0)) {
        auto* relay = Collider2DEvent::Get(head);
        relay->Event_TriggerEnter2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
            if (other.game_object().compare_tag("Player"))
                App::MgrData().AudioFadeInOrOut("1_exit_water_underwater", 0, 1, 2);
        });
        relay->Event_TriggerExit2D.Add(this, [](engine::GameObject*, engine::Collider& other) {
            if (other.game_object().compare_tag("Player"))
                App::MgrData().AudioFadeInOrOut("1_exit_water_underwater", 1, 0, 2);
        });
    }
    start_routine(StartAnim());
    auto* own = Collider2DEvent::Get(&game_object());
    own->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (isAdd && other.game_object().compare_tag("Player"))
            KnockBackEntered(other.game_object());
    });
    own->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (isAdd && other.game_object().compare_tag("Player")) Release();
    });
}

bool StartJumpWater::TakeCreature() {
    // The sea turtle is the creature built so far; the other levels' creatures join this
    // table with their controllers.
    if (screneIndex != 0) return false;
    SeaTurtleCtr* t = seaTurtle.get();
    if (!t) return false;
    if (auto* path = startPath.get(); path && !path->paths.empty() && path->paths[0])
        t->transform().set_position(path->paths[0]->transform().position());
    turtle::SetState(*t, turtle::State::systemStr);
    addRigi = t->turtleRigi;
    if (auto* path = startPath.get()) path->PathMove(t->game_object());
    return true;
}

void StartJumpWater::HandToPlayer(bool after_dive) {
    if (screneIndex != 0) return;
    SeaTurtleCtr* t = seaTurtle.get();
    if (!t) return;
    turtle::SetState(*t, turtle::State::playerStr);
    turtle::SetAnim(*t, after_dive || !t->isPress ? turtle::Anim::idle : turtle::Anim::swimming);
}

engine::Routine StartJumpWater::StartAnim() {
    co_await engine::wait_seconds(0.1f);
    if (auto* p = waterPar.get()) p->play();
    App::MgrData().AudioFadeInOrOut("1_exit_water", 1, 0, 1);
    TakeCreature();
    co_await engine::wait_seconds(0.7f);
    if (auto* path = startPath.get(); path && path->pathsPos.size() > 2) {
        if (engine::GameObject* splash = waterBox.instantiate(path->pathsPos[2], 0))
            engine::GameObject::destroy(splash, 2);
    }
    co_await engine::wait_seconds(0.15f);
    App::MgrAudio().Play("1_tort_dive", false, 1, 1);
    co_await engine::wait_seconds(0.15f);
    if (auto* p = waterPar.get()) p->stop();
    co_await engine::wait_seconds(0.9f);
    if (App::MgrAudio().IsPlaying("1_exit_water")) App::MgrAudio().Stop("1_exit_water");
    App::MgrAudio().Play("amb_water", true, 1, 1);
    isAdd = true;
    HandToPlayer(true);
    co_await engine::wait_seconds(0.1f);
    App::MgrAudio().Play("bgm2", true, 1, 1);
}

void StartJumpWater::KnockBackEntered(engine::GameObject& body) {
    ++release_;
    engine::Body* rigi = addRigi.get();
    SeaTurtleCtr* t = seaTurtle.get();
    // No creature was chosen for this scene: nothing to push.
    if (!rigi || !t) return;
    float mirror = body.transform().local_scale().y;
    engine::Tweens::rotate_by(&body, -50 * mirror, 1);
    App::MgrAudio().Play("2_jellyfish_hitoff", false, 1, 1);
    KnockBack k = KnockBackOf(screneIndex);
    rigi->add_force({k.x_factor * t->transform().local_scale().y, k.y});
    turtle::SetState(*t, turtle::State::systemStr);
    turtle::SetAnim(*t, turtle::Anim::swimNoMove);
}

void StartJumpWater::Release() {
    int mine = ++release_;
    App::MgrTool().YieldMethod(
        kReleaseDelay,
        [this, mine] {
            // A new knock-back since this exit keeps the creature until its own release.
            if (mine != release_) return;
            if (auto* rigi = addRigi.get()) rigi->set_velocity({0, 0});
            HandToPlayer(false);
        },
        this);
}

ENGINE_COMPONENT(StartJumpWater) {
    t.field("screneIndex", &StartJumpWater::screneIndex);
    t.field("seaTurtle", &StartJumpWater::seaTurtle);
    t.field("startPath", &StartJumpWater::startPath);
    t.field("waterPar", &StartJumpWater::waterPar);
    t.field("waterBox", &StartJumpWater::waterBox);
    t.field("addRigi", &StartJumpWater::addRigi);
    t.field("isAdd", &StartJumpWater::isAdd);
}

}  // namespace dinosea
