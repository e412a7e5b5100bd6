#include "levels/turtle/EnterPlatform.h"

#include <cmath>

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/ClearnFishFollow.h"
#include "levels/common/CloseUpFrame.h"
#include "levels/common/LevelMath.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kCloseUpZ = -5;
constexpr float kLevelZ = -10;
constexpr float kFishLeaveX = -100;
constexpr float kFishLeaveSpeed = 20;
constexpr float kRestoredSpeed = 8;

void Zone(engine::GameObject& go, bool on) {
    for (auto* c : go.get_components<engine::Collider>()) c->set_enabled(on);
}

engine::Renderer* Picture(engine::GameObject& go) {
    return go.get_component<engine::Renderer>();
}
}  // namespace

void EnterPlatform::on_start() {
    circleSize.clear();
    circlePos.clear();
    toTtwenScale.clear();
    initColor.clear();
    for (auto& spot : circlr) {
        engine::GameObject* s = spot.get();
        circleSize.push_back(s ? s->transform().local_scale() : engine::Vec3{1, 1, 1});
        circlePos.push_back(s ? s->transform().local_position() : engine::Vec3{});
        auto* pulse = s ? s->get_component<engine::ScaleTween>() : nullptr;
        toTtwenScale.push_back(pulse ? pulse->to : engine::Vec3{1, 1, 1});
        auto* picture = s ? Picture(*s) : nullptr;
        initColor.push_back(picture ? picture->color() : engine::Color::white());
    }
    if (auto* c = cam.get())
        camFollow = engine::Ref<CameraFollowTarget>(c->get_component<CameraFollowTarget>());
    auto* own = Collider2DEvent::Get(&game_object());
    own->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (other.game_object().compare_tag("Player") && _followType == followType::enter)
            OnArrive(other.game_object());
    });
    own->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (!other.game_object().compare_tag("Player")) return;
        if (_followType == followType::eatFinsh || _followType == followType::backClick)
            _FollowType(followType::enter);
    });
    if (auto* past = existColl.get())
        Collider2DEvent::Get(past)->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) {
                if (other.game_object().compare_tag("Player") && _followType == followType::follow)
                    OnSwimPast();
            });
    if (auto* back = backBtn.get())
        engine::TapListener::get(*back).on_click.add(this,
                                                     [this](engine::GameObject&) { OnBack(); });
}

void EnterPlatform::OnArrive(engine::GameObject& body) {
    auto* t = turtle::Of(body);
    if (!t) return;
    _FollowType(followType::follow);
    seaTurtleState = engine::Ref<SeaTurtleCtr>(t);
    t->moveSpeed /= 2;
    if (auto* c = camFollow.get()) c->factorZ = -std::fabs(c->factorZ);
    InitFish(t->transform().position().x < transform().position().x);
}

void EnterPlatform::InitFish(bool from_left) {
    App::MgrAudio().Play("1_bluefish_group", false, 1, 1);
    auto& random = engine::Random::global();
    engine::Vec3 station_scale = transform().local_scale();
    for (auto& ref : clearnFish) {
        engine::GameObject* fish = ref.get();
        if (!fish) continue;
        fish->set_active(true);
        Zone(*fish, true);
        float r = random.range(0.3f, 0.8f);
        if (from_left) {
            fish->transform().set_local_scale({1, 1, 1});
            fish->transform().set_position(engine::Camera::main_plane_point(
                {-5, static_cast<float>(engine::Camera::screen_height()) * r}));
        } else {
            fish->transform().set_local_scale(
                {std::fabs(station_scale.x), -std::fabs(station_scale.y), 1});
            fish->transform().set_rotation(180);
            fish->transform().set_position(engine::Camera::main_plane_point(
                {static_cast<float>(engine::Camera::screen_width()) + 8,
                 static_cast<float>(engine::Camera::screen_height()) * r}));
        }
        if (auto* follower = fish->get_component<ClearnFishFollow>())
            follower->ComeToStation(fishOderIndex);
    }
    RestoreSpots();
}

void EnterPlatform::RestoreSpots() {
    auto& random = engine::Random::global();
    for (std::size_t i = 0; i < circlr.size(); ++i) {
        engine::GameObject* s = circlr[i].get();
        if (!s) continue;
        s->set_parent(clearnShow.get(), false);
        Zone(*s, true);
        s->transform().set_local_scale(circleSize[i]);
        s->transform().set_local_position(circlePos[i]);
        if (auto* picture = Picture(*s)) {
            engine::Color c = initColor[i];
            c.a = 1;
            picture->set_color(c);
        }
        engine::Tweens::kill(s);
        auto& pulse = engine::ScaleTween::begin(*s, random.range(0.9f, 1.5f), toTtwenScale[i]);
        pulse.style = engine::TweenStyle::PingPong;
    }
}

void EnterPlatform::OnSwimPast() {
    if (auto* t = seaTurtleState.get()) t->moveSpeed = kRestoredSpeed;
    if (auto* c = camFollow.get()) c->factorZ = std::fabs(c->factorZ);
    _FollowType(followType::enter);
    for (auto& ref : clearnFish) {
        engine::GameObject* fish = ref.get();
        if (!fish) continue;
        Zone(*fish, false);
        fish->transform().set_local_scale({-1, 1, 1});
        if (auto* follower = fish->get_component<ClearnFishFollow>()) follower->SendAway();
        engine::Vec3 p = fish->transform().position();
        float seconds = std::fabs(p.x - kFishLeaveX) / kFishLeaveSpeed;
        engine::PositionTween::begin(*fish, seconds, {kFishLeaveX, p.y, p.z}, true);
    }
}

void EnterPlatform::OnBack() {
    if (!in_close_up_ || leaving_) return;
    App::MgrAudio().Play("common_button", false, 1, 1);
    start_routine(BackPlat());
    _FollowType(followType::backClick);
}

void EnterPlatform::LastSpotEaten() {
    leaving_ = true;
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
}

engine::Routine EnterPlatform::EnterScene() {
    in_close_up_ = true;
    leaving_ = false;
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.5f);
    SeaTurtleCtr* t = seaTurtleState.get();
    if (t) {
        turtle::SetState(*t, turtle::State::systemStr);
        if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::freeze_all);
        initSeaturtlePos = t->transform().position();
        t->transform().set_rotation(10);
        t->transform().set_position({moveTarget, initSeaturtlePos.z});
        t->transform().set_local_scale({1, 1, 1});
        turtle::SetDir(*t, turtle::Dir::right);
    }
    if (auto* show = clearnShow.get()) show->set_active(true);
    if (t) turtle::SetAnim(*t, turtle::Anim::idle);
    close_up::Entry entry;
    entry.moveCamera = t != nullptr;
    if (t) entry.cameraAt = {moveTarget.x, moveTarget.y};
    entry.cameraZ = kCloseUpZ;
    close_up::Open(stage(), t, entry);
    FadeScene::FadeIn();
}

engine::Routine EnterPlatform::ExistScene() {
    leaving_ = true;
    App::MgrAudio().Play("1_spot_done", false, 1, 1);
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
    for (auto& par : lightPar)
        if (auto* p = par.get()) p->play();
    co_await engine::wait_seconds(1);
    for (auto& par : lightPar)
        if (auto* p = par.get()) p->stop();
    if (App::MgrAudio().IsPlaying("1_bluefish"))
        App::MgrAudio().DestroyAudio("1_bluefish", 0, false);
    if (auto* t = seaTurtleState.get()) turtle::SetAnim(*t, turtle::Anim::happySwim);
    co_await engine::wait_seconds(1.3f);
    if (auto* t = seaTurtleState.get()) turtle::SetAnim(*t, turtle::Anim::idle);
    start_routine(BackPlat());
}

engine::Routine EnterPlatform::BackPlat() {
    leaving_ = true;
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.5f);
    for (auto& ref : clearnFish)
        if (engine::GameObject* fish = ref.get()) {
            if (auto* follower = fish->get_component<ClearnFishFollow>()) follower->LeaveCloseUp();
            fish->set_active(false);
        }
    if (auto* show = clearnShow.get()) show->set_active(false);
    SeaTurtleCtr* t = seaTurtleState.get();
    if (t) t->transform().set_position(initSeaturtlePos);
    if (auto* c = camFollow.get()) c->factorZ = std::fabs(c->factorZ);
    close_up::Exit exit;
    exit.moveCamera = t != nullptr;
    exit.cameraAt = {initSeaturtlePos.x, initSeaturtlePos.y};
    exit.cameraZ = kLevelZ;
    close_up::Close(stage(), t, exit);
    if (t) {
        turtle::SetState(*t, turtle::State::systemStr);
        turtle::SetDir(*t, turtle::Dir::right);
        t->initIdleRoteZ = 30;
        close_up::HandBack(*t, 0.6f, this, [](SteeredCharacter& back) {
            auto& turtle = static_cast<SeaTurtleCtr&>(back);
            turtle.moveSpeed = kRestoredSpeed;
            if (auto* b = turtle.turtleRigi.get())
                b->set_constraints(engine::Constraints::freeze_rotation);
        });
    }
    FadeScene::FadeIn();
    in_close_up_ = false;
}

close_up::Stage EnterPlatform::stage() {
    return {.backButton = backBtn.get(), .uiRoot = uiRoot.get(), .camera = cam.get()};
}

using StationState = EnterPlatform::followType;
ENGINE_ENUM(StationState, {"enter", StationState::enter}, {"follow", StationState::follow},
            {"eatFinsh", StationState::eatFinsh}, {"backClick", StationState::backClick});

ENGINE_COMPONENT(EnterPlatform) {
    t.field("lightPar", &EnterPlatform::lightPar);
    t.field("clearnFish", &EnterPlatform::clearnFish);
    t.field("cam", &EnterPlatform::cam);
    t.field("camFollow", &EnterPlatform::camFollow);
    t.field("backBtn", &EnterPlatform::backBtn);
    t.field("uiRoot", &EnterPlatform::uiRoot);
    t.field("clearnShow", &EnterPlatform::clearnShow);
    t.field("existColl", &EnterPlatform::existColl);
    t.field("moveTarget", &EnterPlatform::moveTarget);
    t.field("seaTurtleState", &EnterPlatform::seaTurtleState);
    t.field("initSeaturtlePos", &EnterPlatform::initSeaturtlePos);
    t.field("_followType", &EnterPlatform::_followType);
    t.field("fishOderIndex", &EnterPlatform::fishOderIndex);
    t.field("circlr", &EnterPlatform::circlr);
    t.field("circleSize", &EnterPlatform::circleSize);
    t.field("circlePos", &EnterPlatform::circlePos);
    t.field("toTtwenScale", &EnterPlatform::toTtwenScale);
    t.field("initColor", &EnterPlatform::initColor);
}

}  // namespace dinosea
