/*
 * Turns finger movement into a bounded offset and places the content at its rest position plus
 * that offset. Calls to drag() between begin_drag() and end_drag() build up velocity_, which
 * on_frame() then spends as a glide. Both paths pass through clamped() before apply().
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {

// Below this speed, in UI units per second, a glide stops.
constexpr float kRestSpeed = 1;

}  // namespace

GameObject* ScrollArea::content_object() const {
    if (content) return content.get();
    return game_object().child_count() > 0 ? game_object().child(0) : nullptr;
}

Vec2 ScrollArea::max_offset() const {
    return {std::max(0.0f, content_size.x - view_size.x),
            std::max(0.0f, content_size.y - view_size.y)};
}

Vec2 ScrollArea::clamped(Vec2 o) const {
    Vec2 m = max_offset();
    // With content 600 high in a view of 300, y stays within 0 to 300. Content smaller than the
    // view has a range of zero, and a disabled axis is pinned to 0.
    return {horizontal ? std::clamp(o.x, -m.x, 0.0f) : 0.0f,
            vertical ? std::clamp(o.y, 0.0f, m.y) : 0.0f};
}

void ScrollArea::set_offset(Vec2 offset) {
    offset_ = clamped(offset);
    velocity_ = {};
    apply();
}

void ScrollArea::apply() {
    GameObject* c = content_object();
    if (!c) return;
    // Captured once, before the first move; measuring from it keeps repeated calls from adding up.
    if (!rest_) rest_ = c->transform().local_position();
    c->transform().set_local_position(*rest_ + Vec3{offset_.x, offset_.y, 0});
}

void ScrollArea::begin_drag() {
    dragging_ = true;
    velocity_ = {};
}

void ScrollArea::drag(Vec2 screen_delta) {
    if (!scrolling_enabled) return;
    const UiRoot* root = game_object().get_component_in_parent<UiRoot>();
    float scale = root ? root->pixel_scale() : 1;
    Vec2 wanted = offset_ + screen_delta * (1.0f / scale);
    Vec2 moved = clamped(wanted) - offset_;
    offset_ += moved;
    apply();
    float dt = Time::unscaled_delta();
    // Uses the movement left after clamping, so pushing against an end adds no speed. A held,
    // still finger cuts the speed to 0.3 each frame: 1000, 300, 90. A zero dt would divide by
    // zero.
    if (dt > 0) velocity_ = velocity_ * 0.3f + moved * (0.7f / dt);
}

void ScrollArea::end_drag() {
    dragging_ = false;
}

void ScrollArea::on_frame() {
    if (dragging_ || !scrolling_enabled) return;
    if (velocity_.length() < kRestSpeed) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaled_delta();
    Vec2 wanted = offset_ + velocity_ * dt;
    Vec2 next = clamped(wanted);
    // A glide that reaches an end stops on that axis.
    if (next.x != wanted.x) velocity_.x = 0;
    if (next.y != wanted.y) velocity_.y = 0;
    offset_ = next;
    // The exponential makes the slowdown independent of frame rate: two steps of dt / 2 multiply
    // to the same factor as one of dt.
    velocity_ *= std::exp(-deceleration * dt);
    apply();
}

ENGINE_COMPONENT_NAMED(engine::ScrollArea, "ScrollArea", ScrollArea) {
    t.field("content", &ScrollArea::content);
    t.field("view_size", &ScrollArea::view_size);
    t.field("content_size", &ScrollArea::content_size);
    t.field("horizontal", &ScrollArea::horizontal);
    t.field("vertical", &ScrollArea::vertical);
    t.field("scrolling_enabled", &ScrollArea::scrolling_enabled);
    t.field("deceleration", &ScrollArea::deceleration);
}

}  // namespace engine
