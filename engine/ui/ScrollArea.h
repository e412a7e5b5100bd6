#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Moves its content with a finger dragged anywhere over it (its own widget or any widget inside
// that takes touches), and lets it glide on after release, slowing down, on real time. The
// content rests with its top-left at the view's top-left; it scrolls up by at most
// content_size.y - view_size.y and left by at most content_size.x - view_size.x. Give the
// object a clipping panel of view_size to cut the content to the window.
class ScrollArea : public Component {
  public:
    Ref<GameObject> content;  // null: the first child
    Vec2 view_size{400, 300};
    Vec2 content_size{400, 600};
    bool horizontal = false;
    bool vertical = true;
    bool scrolling_enabled = true;
    // How fast the glide dies away: the speed falls by e every 1 / deceleration seconds.
    float deceleration = 4;

    // How far the content has moved from rest, in UI units (x <= 0, y >= 0).
    Vec2 offset() const { return offset_; }
    // Kept within the bounds; stops any glide.
    void set_offset(Vec2 offset);
    Vec2 max_offset() const;
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Called by the touch dispatch: delta in screen pixels, every frame the finger is held.
    void begin_drag();
    void drag(Vec2 screen_delta);
    void end_drag();

    void on_frame() override;

  private:
    GameObject* content_object() const;
    Vec2 clamped(Vec2 offset) const;
    void apply();

    Vec2 offset_;
    Vec2 velocity_;
    std::optional<Vec3> rest_;
    bool dragging_ = false;
};

}  // namespace engine
