/*
 * Records how a station's dirt spots looked, puts them back, and moves the group of fish on and
 * off the screen. SaveSpots fills four parallel lists and RestoreSpots reads them by index, so
 * both need the same spots in the same order, with the save done first. BringFishIn places the
 * fish and hands each one to its follower component, which steers it from then on; SendFishAway
 * takes that control back before a tween carries the fish off.
 */
#include "levels/common/CleanerStation.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/common/ClearnFishFollow.h"
#include "levels/common/LevelMath.h"

namespace dinosea::cleaner_station {

namespace {
constexpr float kFishLeaveX = -100;
constexpr float kFishLeaveSpeed = 20;

void Zone(engine::GameObject& go, bool on) {
    for (auto* c : go.get_components<engine::Collider>()) c->set_enabled(on);
}
}  // namespace

void SaveSpots(const std::vector<engine::Ref<engine::GameObject>>& spots, SavedSpots saved) {
    // Clearing first makes a second save replace the lists instead of growing them, which would
    // shift the indices.
    saved.size.clear();
    saved.place.clear();
    saved.pulseTo.clear();
    saved.color.clear();
    for (auto& spot : spots) {
        engine::GameObject* s = spot.get();
        // A null spot still gets a placeholder in each list, so entry i keeps belonging to spot i.
        saved.size.push_back(s ? s->transform().local_scale() : engine::Vec3{1, 1, 1});
        saved.place.push_back(s ? s->transform().local_position() : engine::Vec3{});
        auto* pulse = s ? s->get_component<engine::ScaleTween>() : nullptr;
        saved.pulseTo.push_back(pulse ? pulse->to : engine::Vec3{1, 1, 1});
        auto* picture = s ? s->get_component<engine::Renderer>() : nullptr;
        saved.color.push_back(picture ? picture->color() : engine::Color::white());
    }
}

void RestoreSpots(const std::vector<engine::Ref<engine::GameObject>>& spots, SavedSpots saved,
                  engine::GameObject* picture) {
    auto& random = engine::Random::global();
    for (std::size_t i = 0; i < spots.size() && i < saved.size.size(); ++i) {
        engine::GameObject* s = spots[i].get();
        if (!s) continue;
        // The parent comes first because the saved scale and place are local to it; an eaten spot
        // is still a child of the fish's mouth.
        s->set_parent(picture, false);
        Zone(*s, true);
        s->transform().set_local_scale(saved.size[i]);
        s->transform().set_local_position(saved.place[i]);
        if (auto* sprite = s->get_component<engine::Renderer>()) {
            engine::Color c = saved.color[i];
            c.a = 1;
            sprite->set_color(c);
        }
        // Eating leaves shrink and move tweens on the spot, so they are ended before the new pulse
        // starts.
        engine::Tweens::kill(s);
        auto& pulse = engine::ScaleTween::begin(*s, random.range(0.9f, 1.5f), saved.pulseTo[i]);
        pulse.style = engine::TweenStyle::PingPong;
    }
}

void BringFishIn(const std::vector<engine::Ref<engine::GameObject>>& fish, bool fromLeft,
                 engine::Vec3 stationScale, int order, int orderStep) {
    App::MgrAudio().Play("1_bluefish_group", false, 1, 1);
    auto& random = engine::Random::global();
    float width = static_cast<float>(engine::Camera::screen_width());
    float height = static_cast<float>(engine::Camera::screen_height());
    int index = 0;
    for (auto& ref : fish) {
        engine::GameObject* f = ref.get();
        if (!f) continue;
        f->set_active(true);
        Zone(*f, true);
        float y = height * random.range(0.3f, 0.8f);
        if (fromLeft) {
            f->transform().set_local_scale({1, 1, 1});
            f->transform().set_position(engine::Camera::main_plane_point({-5, y}));
        } else {
            // Turned by 180 degrees, a scale of (1, -1) ends up as (-1, 1): the fish is mirrored
            // to face left but stays upright.
            f->transform().set_local_scale(
                {std::fabs(stationScale.x), -std::fabs(stationScale.y), 1});
            f->transform().set_rotation(180);
            f->transform().set_position(engine::Camera::main_plane_point({width + 8, y}));
        }
        // The index skips null entries: order 10 with step 1 gives 10, 11, 12, and step 0 gives
        // all of them 10.
        if (auto* follower = f->get_component<ClearnFishFollow>())
            follower->ComeToStation(order + orderStep * index);
        ++index;
    }
}

void SendFishAway(const std::vector<engine::Ref<engine::GameObject>>& fish) {
    for (auto& ref : fish) {
        engine::GameObject* f = ref.get();
        if (!f) continue;
        Zone(*f, false);
        f->transform().set_local_scale({-1, 1, 1});
        // Following has to stop first, or the physics step would pull against the tween.
        if (auto* follower = f->get_component<ClearnFishFollow>()) follower->SendAway();
        engine::Vec3 p = f->transform().position();
        // The time grows with the distance to keep the speed constant: from x = 20 it is 120 / 20
        // = 6 seconds.
        float seconds = std::fabs(p.x - kFishLeaveX) / kFishLeaveSpeed;
        engine::PositionTween::begin(*f, seconds, {kFishLeaveX, p.y, p.z}, true);
    }
}

}  // namespace dinosea::cleaner_station
