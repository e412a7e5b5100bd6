#pragma once

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/GestureService.h"

namespace engine {

class Camera;
class ScrollArea;
struct Touch;

// Where the touch being dispatched is, for handlers that want more than the object.
struct TouchContext {
    int finger = -1;
    Vec2 screen_position;
    Vec3 world_point;  // on the object's plane: UI units for widgets, world units otherwise
    Ref<Camera> camera;
    Ref<GameObject> object;
};

// Routes this frame's touches to tap listeners, on real time. The object under a touch is the
// one the gesture service's pickers find; this service adds the picker for widgets, topmost
// first, which wins over the world picker of colliders (WorldPicker) and any other. Each click is
// hit-tested again as it is dispatched, so an earlier handler of the same frame that hides an
// object takes it away.
class UiInput : public Service {
  public:
    static constexpr int kPhaseOrder = GestureService::kPhaseOrder + 10;
    // Above any world pick.
    static constexpr float kWidgetPriority = 1e9f;
    // Movement in screen pixels after which a press counts as a drag and no longer clicks.
    static constexpr float kDefaultDragThreshold = 12;

    explicit UiInput(Engine& engine);
    ~UiInput() override;

    float drag_threshold = kDefaultDragThreshold;
    // Off: touches reach no listener (pickers still answer).
    bool enabled = true;

    // The topmost widget under a screen point that takes touches, or null.
    GameObject* widget_at(Vec2 screen_px) const;
    // The topmost object under a screen point, widgets first, then the world.
    GameObject* object_at(Vec2 screen_px) const;
    // The touch being dispatched; finger -1 outside dispatch.
    const TouchContext& current_touch() const { return current_; }

  private:
    struct Press {
        Ref<GameObject> object;
        Ref<ScrollArea> scroll;
        Vec2 start;
        Vec2 last_drag;
        bool dragging = false;
    };

    void dispatch();
    void begin(const Touch& touch);
    void move(Press& press, const Touch& touch);
    void end(Press& press, const Touch& touch);
    void set_context(const Touch& touch, GameObject* object);
    void tell_press(Press& press, bool down);

    Engine& engine_;
    GestureService& gestures_;
    GestureService::Token picker_ = 0;
    std::map<int, Press> presses_;
    TouchContext current_;
};

}  // namespace engine
