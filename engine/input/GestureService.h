#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

// Finger-down and finger-up messages for game scripts, one service for the whole run. Before
// the messages of a frame go out, the object under every touch is found with the registered
// pickers, so a listener can ask what its finger is on.
class GestureService : public Service {
  public:
    using FingerHandler = std::function<void(int finger, Vec2 screen_px)>;
    using Token = std::uint64_t;

    // What one picker found under a screen point; the highest priority wins, the picker added
    // first on a tie.
    struct Pick {
        Ref<GameObject> object;
        float priority = 0;
    };
    using Picker = std::function<std::optional<Pick>(Vec2 screen_px)>;

    static constexpr int kPhaseOrder = Input::kPhaseOrder + 10;

    explicit GestureService(Engine& engine);

    // Only components on active objects hear messages; a destroyed owner's handler is dropped.
    Token on_finger_down(Component& owner, FingerHandler handler);
    Token on_finger_up(Component& owner, FingerHandler handler);
    void unsubscribe(Token token);

    // Where finger 0 was last seen, kept after it lifts; (0, 0) before the first touch.
    Vec2 primary_position() const { return primary_position_; }

    Token add_picker(Picker picker);
    void remove_picker(Token token);
    // The topmost object under a screen point now, or null.
    GameObject* pick(Vec2 screen_px) const;
    // The object that was under `finger` when this frame's touches were read, or null.
    GameObject* object_under(int finger) const;

  private:
    struct Listener {
        Token token;
        Ref<Component> owner;
        FingerHandler handler;
        bool down;
    };

    void dispatch();
    void tell(bool down, int finger, Vec2 position);

    Input& input_;
    std::vector<Listener> listeners_;
    std::vector<std::pair<Token, Picker>> pickers_;
    std::map<int, Ref<GameObject>> under_;
    Vec2 primary_position_;
    Token next_token_ = 1;
};

}  // namespace engine
