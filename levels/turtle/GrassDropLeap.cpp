/*
 * Drops a plant's leaves when the turtle touches it and puts everything back later. on_start
 * records the standing pose, DropAnim detaches and tilts the plant while its parts fall and fade,
 * and Reset writes the recorded pose back. Two flags share the guarding: isEnter covers the
 * running animation, isVisi the time from its end until the reset is over.
 */
#include "levels/turtle/GrassDropLeap.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/turtle/TurtleTouch.h"

namespace dinosea {

namespace {
constexpr float kBend = 80;
constexpr float kDrift = 2;
constexpr float kFall = 8;

// The target is built from where the leaf is at the call. With offsetX -2, a leaf at (10, 5)
// glides to (8, -3) in 3 seconds.
void Drop(engine::GameObject& leaf, float offsetX) {
    engine::Vec3 p = leaf.transform().position();
    engine::PositionTween::begin(leaf, 3, {p.x + offsetX, p.y - kFall, p.z}, true);
}
}  // namespace

void GrassDropLeap::on_start() {
    leap1 = engine::Ref<engine::GameObject>(game_object().child(0));
    leap2 = engine::Ref<engine::GameObject>(game_object().child(1));
    initParent = engine::Ref<engine::GameObject>(game_object().parent());
    initPos = transform().local_position();
    initZ = transform().local_rotation();
    init_scale_ = transform().local_scale();
    scaleX = init_scale_.x;
    initChildPos.clear();
    if (auto* l1 = leap1.get())
        for (engine::GameObject* leaf : l1->children())
            initChildPos.push_back(leaf->transform().local_position().xy());
    if (auto* l2 = leap2.get()) initLeap2Pos = l2->transform().local_position();
    // Leaving the view counts only once isVisi is set. If the marker goes out of view during the
    // animation, the plant stays down until the marker next leaves the view.
    if (engine::GameObject* marker = game_object().child(2))
        VisibleEvent::Get(marker)->Event_BecameInvisible.Add(this, [this] {
            if (game_object().active_in_hierarchy() && isVisi) Reset();
        });
}

void GrassDropLeap::on_trigger_enter(engine::Collider& other) {
    if (isEnter || isVisi || !IsTurtleTouch(other.game_object())) return;
    isEnter = true;
    start_routine(DropAnim());
}

// Builds the list anew at each call, so DropAnim keeps no leaf pointers across its waits. Empty
// when leap1 is gone.
std::vector<engine::GameObject*> GrassDropLeap::Leaves() const {
    std::vector<engine::GameObject*> out;
    if (auto* l1 = leap1.get()) out = l1->children();
    return out;
}

engine::Routine GrassDropLeap::DropAnim() {
    App::MgrAudio().RandomPlay({"1_leaf1", "1_leaf2", "1_leaf3"}, false);
    game_object().set_parent(nullptr, true);
    // A positive x scale gives a turn of -80 and a drift of +2; otherwise both signs flip.
    bool facing_right = transform().local_scale().x > 0;
    offsetX = facing_right ? kDrift : -kDrift;
    engine::Tweens::rotate_by(&game_object(), facing_right ? -kBend : kBend, 4);
    co_await engine::wait_seconds(0.5f);
    for (engine::GameObject* leaf : Leaves()) {
        engine::ScaleTween::begin(*leaf, 0.5f, {0.8f, 0.8f, 1});
        Drop(*leaf, offsetX);
    }
    co_await engine::wait_seconds(0.1f);
    if (auto* l2 = leap2.get()) Drop(*l2, offsetX);
    co_await engine::wait_seconds(0.2f);
    for (engine::GameObject* leaf : Leaves()) engine::AlphaTween::begin(*leaf, 1, 0);
    if (auto* l2 = leap2.get()) engine::AlphaTween::begin(*l2, 1, 0);
    co_await engine::wait_seconds(3);
    // The waits add up to 3.8 seconds while the bend takes 4, so Reset can come before the bend
    // has ended.
    isVisi = true;
    isEnter = false;
}

void GrassDropLeap::Reset() {
    // A bend still running would leave the plant tilted after the reset.
    engine::Tweens::kill(&game_object());
    // The recorded position, rotation and scale are local to the first parent, so the parent comes
    // back before they are written.
    game_object().set_parent(initParent.get(), false);
    transform().set_local_scale(init_scale_);
    transform().set_local_rotation(initZ);
    transform().set_local_position(initPos);
    auto leaves = Leaves();
    // Leaves and recorded positions are paired by index, so the child order of leap1 must stay as
    // it was in on_start.
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        if (auto* drift = leaves[i]->get_component<engine::PositionTween>())
            drift->set_enabled(false);
        if (i < initChildPos.size())
            leaves[i]->transform().set_local_position({initChildPos[i], 0});
        leaves[i]->transform().set_local_scale({1, 1, 1});
        engine::AlphaTween::begin(*leaves[i], 0.01f, 1);
    }
    if (auto* l2 = leap2.get()) {
        if (auto* drift = l2->get_component<engine::PositionTween>()) drift->set_enabled(false);
        engine::AlphaTween::begin(*l2, 0.01f, 1);
        l2->transform().set_local_position(initLeap2Pos);
    }
    // Touches stay ignored for another 0.1 seconds, by which time the 0.01 second fades are over.
    App::MgrTool().YieldMethod(
        0.1f, [this] { isVisi = false; }, this);
}

ENGINE_COMPONENT(GrassDropLeap) {
    t.field("isEnter", &GrassDropLeap::isEnter);
    t.field("isVisi", &GrassDropLeap::isVisi);
    t.field("leap1", &GrassDropLeap::leap1);
    t.field("leap2", &GrassDropLeap::leap2);
    t.field("initParent", &GrassDropLeap::initParent);
    t.field("initPos", &GrassDropLeap::initPos);
    t.field("initZ", &GrassDropLeap::initZ);
    t.field("scaleX", &GrassDropLeap::scaleX);
    t.field("initChildPos", &GrassDropLeap::initChildPos);
    t.field("initLeap2Pos", &GrassDropLeap::initLeap2Pos);
    t.field("offsetX", &GrassDropLeap::offsetX);
}

}  // namespace dinosea
