#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"

namespace engine {

// Fingers and keys, sampled once per frame in the Input phase, on real time (the time scale
// does not touch it). Windowed runs read SDL events: the mouse's left button is finger 0, touch
// fingers take the lowest free finger numbers, Escape and the platform back key are "back".
// Tests inject the same events; they are taken in at the next Input phase.
class Input : public Service {
  public:
    static constexpr int kPhaseOrder = 0;
    // SDL key code of the back key, for inject_key_down/up.
    static constexpr int kBackKey = SDLK_AC_BACK;

    explicit Input(Engine& engine);

    void inject_touch_down(int finger, Vec2 screen_px);
    void inject_touch_move(int finger, Vec2 screen_px);
    void inject_touch_up(int finger, Vec2 screen_px);
    void inject_key_down(int key);
    void inject_key_up(int key);
    // A press of back that is released on the frame after.
    void inject_back();
    // Takes one SDL event (windowed runs; events of other kinds are ignored).
    void feed(const SDL_Event& event);

    // This frame's fingers in finger order, those that lifted this frame included.
    const std::vector<Touch>& touches() const { return frame_touches_; }
    std::size_t touch_count() const { return frame_touches_.size(); }
    const Touch* touch(int finger) const;
    bool back_pressed() const { return back_pressed_; }  // went down this frame
    bool back_held() const;
    bool any_key_held() const { return !keys_held_.empty(); }
    bool any_pointer_held() const;

  private:
    struct Pending {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        int finger = 0;
        Vec2 position;
        int key = 0;
    };

    void begin_frame();
    void pump_sdl_events();
    // False when the event has to wait for the next frame to keep every phase visible.
    bool take(const Pending& p);
    void push_touch(Pending::Kind kind, int finger, Vec2 position);
    int finger_for_sdl_touch(SDL_FingerID id, bool down);
    // Lifts every finger and key, as when the window loses focus.
    void release_everything();

    Engine& engine_;
    std::vector<Pending> pending_;
    std::map<int, Touch> fingers_;
    std::set<int> changed_this_frame_;  // fingers that began or ended this frame
    std::vector<Touch> frame_touches_;
    std::set<int> keys_held_;
    std::set<int> keys_pressed_this_frame_;
    bool back_pressed_ = false;
    std::map<SDL_FingerID, int> sdl_fingers_;
    bool mouse_down_ = false;
};

}  // namespace engine
