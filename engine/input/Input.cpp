/*
 * Turns SDL events and injected input into touches and keys that hold still for a whole frame.
 * feed() and the inject functions queue changes in pending_; begin_frame() resets the previous
 * frame's phases, polls SDL unless headless, and has take() apply the queue in order until an
 * entry must wait. fingers_ and keys_held_ carry state across frames, while frame_touches_ is the
 * snapshot that touch() and any_pointer_held() read. Losing focus queues a lift for whatever is
 * held.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

// The window's size in pixels (0 x 0 when it is gone).
SDL_Point window_size(Uint32 window_id) {
    SDL_Window* window = window_id ? SDL_GetWindowFromID(window_id) : SDL_GetMouseFocus();
    SDL_Point size{0, 0};
    if (window) SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// SDL counts rows from the top; the game counts them from the bottom.
Vec2 from_top_left(SDL_Point size, float x, float y_from_top) {
    // In a window 600 pixels high, row 0 becomes 599 and row 599 becomes 0.
    return {x, static_cast<float>(size.y - 1) - y_from_top};
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    engine.add_phase_hook(Phase::Input, kPhaseOrder, [this] { begin_frame(); });
}

void Input::push_touch(Pending::Kind kind, int finger, Vec2 position) {
    pending_.push_back({kind, finger, position, 0});
}

void Input::inject_touch_down(int finger, Vec2 p) {
    push_touch(Pending::Kind::Down, finger, p);
}
void Input::inject_touch_move(int finger, Vec2 p) {
    push_touch(Pending::Kind::Move, finger, p);
}
void Input::inject_touch_up(int finger, Vec2 p) {
    push_touch(Pending::Kind::Up, finger, p);
}
void Input::inject_key_down(int key) {
    pending_.push_back({Pending::Kind::KeyDown, 0, {}, key});
}
void Input::inject_key_up(int key) {
    pending_.push_back({Pending::Kind::KeyUp, 0, {}, key});
}

// Both events are queued together, but take() holds the release back a frame, so the key reads as
// held for one frame.
void Input::inject_back() {
    inject_key_down(kBackKey);
    inject_key_up(kBackKey);
}

// The pointer refers into frame_touches_, which begin_frame() rebuilds, so it must not be kept
// across frames.
const Touch* Input::touch(int finger) const {
    for (const Touch& t : frame_touches_)
        if (t.finger == finger) return &t;
    return nullptr;
}

bool Input::back_held() const {
    return keys_held_.count(kBackKey) > 0;
}

bool Input::any_pointer_held() const {
    // A lifted finger stays listed for the frame in which it ended, but no longer counts as held.
    for (const Touch& t : frame_touches_)
        if (t.phase != TouchPhase::Ended) return true;
    return false;
}

void Input::begin_frame() {
    // Ended has been visible for one frame by now. Fingers are removed before the queue is
    // applied, so a new press of the same finger starts afresh.
    std::erase_if(fingers_, [](const auto& f) { return f.second.phase == TouchPhase::Ended; });
    for (auto& [finger, t] : fingers_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    changed_this_frame_.clear();
    keys_pressed_this_frame_.clear();
    back_pressed_ = false;

    // Injected input works without SDL, so polling is skipped when its event system was not
    // started.
    if (!engine_.config().headless && SDL_WasInit(SDL_INIT_EVENTS)) pump_sdl_events();

    // A finger that goes down and up between two frames still shows Began, then Ended on the
    // next frame: the rest of the queue waits so events keep their order.
    std::size_t taken = 0;
    while (taken < pending_.size() && take(pending_[taken])) ++taken;
    // Entries not taken stay at the front, ahead of whatever arrives before the next frame.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));

    frame_touches_.clear();
    for (const auto& [finger, t] : fingers_) frame_touches_.push_back(t);
}

// Returns true when the entry is finished with, whether applied or ignored, and false when it must
// wait for the next frame. False also stops the entries behind it, even those of other fingers and
// keys.
bool Input::take(const Pending& p) {
    using Kind = Pending::Kind;
    if (p.kind == Kind::KeyDown || p.kind == Kind::KeyUp) {
        bool down = p.kind == Kind::KeyDown;
        if (down == (keys_held_.count(p.key) > 0)) return true;  // a repeat, or up without down
        // Allows one change per key and frame. The set records releases as well as presses, so a
        // release followed by a press is also spread over two frames.
        if (keys_pressed_this_frame_.count(p.key)) return false;
        keys_pressed_this_frame_.insert(p.key);
        if (down)
            keys_held_.insert(p.key);
        else
            keys_held_.erase(p.key);
        if (down && p.key == kBackKey) back_pressed_ = true;
        return true;
    }
    auto it = fingers_.find(p.finger);
    if (p.kind == Kind::Down) {
        // A second press of a finger that is still down is ignored and does not restart the touch.
        if (it != fingers_.end() && it->second.phase != TouchPhase::Ended) return true;
        // This finger was lifted in this same frame. Replacing it now would hide Ended from
        // readers, so the new press waits.
        if (changed_this_frame_.count(p.finger)) return false;
        fingers_[p.finger] = Touch{p.finger, TouchPhase::Began, p.position, {}};
        changed_this_frame_.insert(p.finger);
        return true;
    }
    // Moves and lifts of a finger that is not down are dropped. This also absorbs the surplus
    // lifts that release_everything() can queue.
    if (it == fingers_.end() || it->second.phase == TouchPhase::Ended) return true;
    // After a press in this frame the lift waits, while moves still go through.
    if (p.kind == Kind::Up && changed_this_frame_.count(p.finger)) return false;
    Touch& t = it->second;
    // Adds up over the frame: moves from x = 10 to 14 and then to 20 leave a delta of 10. The old
    // position is needed here, so it is overwritten afterwards.
    t.delta += p.position - t.position;
    t.position = p.position;
    if (p.kind == Kind::Up) {
        t.phase = TouchPhase::Ended;
        changed_this_frame_.insert(p.finger);
    } else if (t.phase == TouchPhase::Stationary) {
        // Only a resting finger becomes Moved; one that began in this frame keeps Began even if it
        // also moved.
        t.phase = TouchPhase::Moved;
    }
    return true;
}

void Input::pump_sdl_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine_.request_quit();
        feed(event);
    }
}

// Maps SDL's touch ids to small finger numbers. A new touch gets the lowest free one: with 0 and 1
// down, lifting 0 lets the next touch be 0 again. A move or lift with an unknown id gives -1, and
// feed() skips it.
int Input::finger_for_sdl_touch(SDL_FingerID id, bool down) {
    auto it = sdl_fingers_.find(id);
    if (!down || it != sdl_fingers_.end()) return it == sdl_fingers_.end() ? -1 : it->second;
    std::set<int> taken;
    // The pressed mouse button acts as finger 0, so a real touch must not share that number.
    if (mouse_down_) taken.insert(0);
    for (const auto& [sdl_id, finger] : sdl_fingers_) taken.insert(finger);
    int finger = 0;
    while (taken.count(finger)) ++finger;
    sdl_fingers_[id] = finger;
    return finger;
}

void Input::feed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events on some platforms; they are taken as touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_down_ = down;
            Vec2 p = from_top_left(window_size(e.button.windowID), static_cast<float>(e.button.x),
                                   static_cast<float>(e.button.y));
            push_touch(down ? Pending::Kind::Down : Pending::Kind::Up, 0, p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse motion counts as a touch only while the left button is down; there is no
            // hovering finger.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            push_touch(Pending::Kind::Move, 0,
                       from_top_left(window_size(e.motion.windowID), static_cast<float>(e.motion.x),
                                     static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // And the mouse as a touch device: it is already finger 0.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int finger = finger_for_sdl_touch(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            SDL_Point size = window_size(e.tfinger.windowID);
            // SDL gives touch positions as fractions of the window. At a width of 800, x = 0.5
            // becomes 0.5 * 799 = 399.5.
            Vec2 p = from_top_left(size, e.tfinger.x * static_cast<float>(size.x - 1),
                                   e.tfinger.y * static_cast<float>(size.y - 1));
            Pending::Kind kind = e.type == SDL_FINGERDOWN ? Pending::Kind::Down
                                 : e.type == SDL_FINGERUP ? Pending::Kind::Up
                                                          : Pending::Kind::Move;
            // The number is looked up above, before the id is forgotten. It may be reused while
            // this lift is still queued, since the queue keeps the lift ahead of the new press.
            if (kind == Pending::Kind::Up) sdl_fingers_.erase(e.tfinger.fingerId);
            push_touch(kind, finger, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Escape stands in for the back key, so both share the same held and pressed state.
            int key = e.key.keysym.sym == SDLK_ESCAPE ? kBackKey : e.key.keysym.sym;
            if (e.type == SDL_KEYDOWN)
                inject_key_down(key);
            else
                inject_key_up(key);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_everything();
            break;
        default:
            break;
    }
}

void Input::release_everything() {
    // Without focus the lifts never arrive; fingers and keys would stay held for ever. Presses
    // still waiting in the queue are lifted after they are seen.
    std::vector<Pending> lifts;
    for (const auto& [finger, t] : fingers_)
        if (t.phase != TouchPhase::Ended)
            lifts.push_back({Pending::Kind::Up, finger, t.position, 0});
    // keys_held_ holds only what take() has applied, so presses still queued are covered by the
    // loop below.
    for (int key : keys_held_) lifts.push_back({Pending::Kind::KeyUp, 0, {}, key});
    for (const Pending& p : pending_) {
        if (p.kind == Pending::Kind::Down)
            lifts.push_back({Pending::Kind::Up, p.finger, p.position, 0});
        if (p.kind == Pending::Kind::KeyDown) lifts.push_back({Pending::Kind::KeyUp, 0, {}, p.key});
    }
    // Appending puts the lifts behind the waiting presses; in front, they would be dropped as
    // lifts without a press and the presses would then stick.
    pending_.insert(pending_.end(), lifts.begin(), lifts.end());
    // Later motion from a touch that was down before the focus loss now finds no id and is ignored
    // until a new press.
    sdl_fingers_.clear();
    mouse_down_ = false;
}

}  // namespace engine
