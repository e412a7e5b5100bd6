#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/ClipClock.h"

namespace engine {

// Steps through sprite frames by name, one state at a time, showing each on the object's
// SpriteRenderer. Keys on a state's timeline call a
// registered method by name, with a text argument, on the components of this object.
//
//   "states": [ { "name": "Shake", "frames": ["coin_1", "coin_2"], "fps": 12, "loop": false,
//                 "events": [ {"time": 0.1, "method": "AE_Shaken", "arg": "left"} ] } ]
class FrameAnimator : public AnimatedComponent {
  public:
    struct State {
        std::string name;
        std::vector<std::string> frames;
        float fps = 12;
        bool loop = true;
        std::vector<ClipKey> events;  // name: the method to call, arg: its argument
    };

    // --- data fields ---
    nlohmann::json states_data;  // "states"
    std::string starting_state;  // "state": empty plays the first state
    float speed = 1;             // "speed": multiplies game time; below 0 counts as 0

    void on_create() override;
    void advance(float dt) override;

    // Starts `state` from its first frame, also when it is already playing. An unknown state
    // warns and keeps the current one.
    void play(const std::string& state);
    const std::string& current_state() const;
    // The sprite name to show now; empty without a state.
    std::string current_frame() const;
    const std::vector<State>& states() const { return states_; }

  private:
    void read_states();
    const State* find_state(const std::string& name) const;
    void call_on_object(const ClipKey& key);
    // Hands the current frame to the object's sprite renderer, when it has one.
    void show_frame();

    std::vector<State> states_;
    const State* current_ = nullptr;
    ClipClock clock_;
    std::uint64_t plays_ = 0;  // counts play() calls, so listeners that restart are seen
};

}  // namespace engine
