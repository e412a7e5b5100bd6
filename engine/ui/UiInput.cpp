/*
 * Follows each finger from touch down to lift and turns it into press, drag, scroll and click
 * calls. dispatch() runs in the input phase and keeps one Press per finger in presses_; begin()
 * creates it, move() updates it and end() decides whether it was a click. Before handlers are
 * called, set_context() fills current_, which they can read through current_touch(). Objects and
 * scroll areas are held as Ref and tested for null before use, because handlers may destroy them
 * between events.
 */
#include "engine/ui/UiInput.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WorldPicker.h"

namespace engine {

namespace {

TapListener* live_listener(GameObject* object) {
    if (!object) return nullptr;
    auto* listener = object->get_component<TapListener>();
    return listener && listener->is_active_and_enabled() ? listener : nullptr;
}

// Finds the nearest scroll area from the object upwards; if that one is inactive the result is
// null, and outer ones are not tried.
ScrollArea* scroll_above(GameObject* object) {
    if (!object) return nullptr;
    auto* scroll = object->get_component_in_parent<ScrollArea>();
    return scroll && scroll->is_active_and_enabled() ? scroll : nullptr;
}

}  // namespace

UiInput::UiInput(Engine& engine) : engine_(engine), gestures_(engine.service<GestureService>()) {
    picker_ = gestures_.add_picker([this](Vec2 p) -> std::optional<GestureService::Pick> {
        if (GameObject* g = widget_at(p)) return GestureService::Pick{g, kWidgetPriority};
        return std::nullopt;
    });
    engine.service<WorldPicker>();
    engine.add_phase_hook(Phase::Input, kPhaseOrder, [this] { dispatch(); });
}

UiInput::~UiInput() {
    // The picker captures this, so it must not outlive the service.
    gestures_.remove_picker(picker_);
}

GameObject* UiInput::widget_at(Vec2 screen_px) const {
    // Topmost first: roots and widgets in reverse drawing order.
    const auto roots = UiRoot::all();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        const auto widgets = (*root)->widgets_in_draw_order();
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
            if ((*w)->catches_touches() && (*w)->contains_screen_point(screen_px))
                return &(*w)->game_object();
    }
    return nullptr;
}

GameObject* UiInput::object_at(Vec2 screen_px) const {
    return gestures_.pick(screen_px);
}

void UiInput::dispatch() {
    if (!enabled) {
        // Forgets held fingers. After enabling again, a finger still down is ignored until it
        // makes a new touch, because only Began adds an entry.
        presses_.clear();
        return;
    }
    const auto touches = engine_.service<Input>().touches();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            begin(touch);
            continue;
        }
        auto it = presses_.find(touch.finger);
        if (it == presses_.end()) continue;
        if (touch.phase == TouchPhase::Ended) {
            end(it->second, touch);
            // Erased only after end() returns, as end() works on a reference into the map.
            presses_.erase(touch.finger);
        } else {
            move(it->second, touch);
        }
    }
    // Puts finger back to -1, so current_touch() reads as empty outside dispatch.
    current_ = {};
}

void UiInput::set_context(const Touch& touch, GameObject* object) {
    current_ = {touch.finger, touch.position, {}, nullptr, object};
    if (object)
        if (UiRoot* root = object->get_component_in_parent<UiRoot>()) {
            // An object under a UiRoot gets its point in UI units and that root's camera. Anything
            // else falls through to the main camera, with the point on the plane at the object's
            // z, or at 0 for no object.
            Vec2 ui = root->screen_to_ui(touch.position);
            current_.world_point = {ui.x, ui.y, 0};
            current_.camera = root->camera();
            return;
        }
    if (Camera* main = Camera::main()) {
        current_.camera = main;
        float plane = object ? object->transform().position().z : 0;
        current_.world_point = main->screen_to_world(touch.position, plane);
    }
}

void UiInput::tell_press(Press& press, bool down) {
    // The listener is looked up for each event, so one removed or disabled during the press hears
    // nothing more.
    if (TapListener* l = live_listener(press.object.get())) l->on_press.raise(*press.object, down);
}

void UiInput::begin(const Touch& touch) {
    GameObject* hit = object_at(touch.position);
    Press press{hit, scroll_above(hit), touch.position, touch.position};
    set_context(touch, hit);
    if (press.scroll) press.scroll->begin_drag();
    tell_press(press, true);
    // Stored even when nothing was hit. Such a press raises no events, and sliding onto an object
    // later does not adopt it.
    presses_[touch.finger] = std::move(press);
}

void UiInput::move(Press& press, const Touch& touch) {
    set_context(touch, press.object.get());
    // With the threshold at 12, a finger 10 pixels from the start yields no delta. At 15 the press
    // becomes a drag and reports all 15, since last_drag is still the start. It stays a drag even
    // if the finger returns.
    if (!press.dragging && Vec2::distance(touch.position, press.start) > drag_threshold)
        press.dragging = true;
    Vec2 delta = press.dragging ? touch.position - press.last_drag : Vec2{};
    if (press.dragging) press.last_drag = touch.position;
    // The scroll area hears every held frame, so a finger that stops also stops the momentum.
    if (press.scroll) press.scroll->drag(delta);
    if (delta.length_squared() > 0)
        if (TapListener* l = live_listener(press.object.get()))
            l->on_drag.raise(*press.object, delta);
}

void UiInput::end(Press& press, const Touch& touch) {
    // Applies the final movement first, so a lift that jumps past the threshold counts as a drag
    // and not as a click.
    move(press, touch);
    if (press.scroll) press.scroll->end_drag();
    // Release is told before the click, and also after a drag, so each handler that saw the press
    // can undo its pressed look.
    tell_press(press, false);
    if (press.dragging || !press.object) return;
    // Hit-tested again now: an earlier handler may have hidden or moved what was pressed.
    GameObject* hit = object_at(touch.position);
    if (hit != press.object.get()) return;
    set_context(touch, hit);
    if (TapListener* l = live_listener(hit)) l->on_click.raise(*hit);
}

}  // namespace engine
