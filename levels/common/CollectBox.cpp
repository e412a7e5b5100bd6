/*
 * Opens a chest once, on a tap or on contact with an object tagged "Player", then plays the lid
 * frames and launches the chest's children as coins. Both entries meet in Open(), whose opened_
 * flag is never cleared here, so later taps and contacts do nothing. dateTime carries the growing
 * launch delay from one coin to the next.
 */
#include "levels/common/CollectBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kLidFrame = 0.05f;
constexpr float kCoinStep = 0.1f;
constexpr float kFlightTime = 1;
constexpr float kCoinLife = 2;

void Show(engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->set_active(on);
}
}  // namespace

void CollectBox::on_start() {
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        Open();
    });
}

void CollectBox::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (opened_) return;
    // The object that touched the chest becomes the coins' target; a tap leaves dinState as it was
    // set beforehand.
    dinState = engine::Ref<engine::GameObject>(&other.game_object());
    Open();
}

void CollectBox::Open() {
    // A touch and a tap in the same step open the chest once.
    if (opened_) return;
    opened_ = true;
    for (auto* own : game_object().get_components<engine::Collider>()) own->set_enabled(false);
    start_routine(BoxAnim());
}

engine::Routine CollectBox::BoxAnim() {
    App::MgrAudio().Play("tresure", false, 1, 1);
    Show(cap1, false);
    co_await engine::wait_seconds(kLidFrame);
    Show(cap2, true);
    co_await engine::wait_seconds(kLidFrame);
    Show(cap2, false);
    Show(cap3, true);
    co_await engine::wait_seconds(kLidFrame);
    for (engine::GameObject* coin : game_object().children()) {
        Collect(*coin);
        // With dateTime starting at 0, the coins leave at 0, 0.1, 0.2 seconds and so on.
        dateTime += kCoinStep;
    }
}

// The eleventh coin starts at 1.0 second, where both limits give 2 seconds; the sixteenth starts
// at 1.5 and is kept for 2.5.
void CollectBox::Collect(engine::GameObject& coin) {
    App::MgrTool().CollectionAnimation(dinState.get(), &coin, coin.child(0), 5, kFlightTime,
                                       dateTime, {});
    // A coin whose flight starts late is not destroyed before it has landed.
    engine::GameObject::destroy(&coin, std::max(kCoinLife, dateTime + kFlightTime));
}

ENGINE_COMPONENT(CollectBox) {
    t.field("cap1", &CollectBox::cap1);
    t.field("cap2", &CollectBox::cap2);
    t.field("cap3", &CollectBox::cap3);
    t.field("dinState", &CollectBox::dinState);
    t.field("dateTime", &CollectBox::dateTime);
}

}  // namespace dinosea
