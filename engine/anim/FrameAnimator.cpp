/*
 * Plays sprite-frame states read from JSON: on_create() parses them and starts one, and advance()
 * then moves its ClipClock. The new frame goes to the sprite renderer before the methods named by
 * the passed events are called. Such a method may restart the animator or destroy it, so the event
 * loop checks for both after each call. current_ and the clock's steps point into states_, which
 * must stay unchanged while a state plays.
 */
#include "engine/anim/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_COMPONENT_NAMED(engine::FrameAnimator, "FrameAnimator", FrameAnimator) {
    t.field("states", &engine::FrameAnimator::states_data);
    t.field("state", &engine::FrameAnimator::starting_state);
    t.field("speed", &engine::FrameAnimator::speed);
    t.method("play", &engine::FrameAnimator::play);
}

namespace engine {
namespace {

// Gives current_state() something lasting to return by reference when no state plays.
const std::string kNoState;

// Reads one state; faults go to the log with the object's path and the state is skipped.
bool read_state(const nlohmann::json& j, const std::string& where, FrameAnimator::State& s) {
    try {
        s.name = j.at("name").get<std::string>();
        s.frames = j.at("frames").get<std::vector<std::string>>();
        s.fps = j.value("fps", 12.0f);
        s.loop = j.value("loop", true);
        for (const auto& e : j.value("events", nlohmann::json::array()))
            s.events.push_back({e.at("time").get<float>(), e.at("method").get<std::string>(),
                                e.value("arg", std::string())});
    } catch (const nlohmann::json::exception& e) {
        Log::error(where + ": " + e.what());
        return false;
    }
    // play() divides by fps and current_frame() subtracts 1 from the frame count, so neither may
    // be zero; the negated test also refuses NaN.
    if (s.frames.empty() || !(s.fps > 0)) {
        Log::error(where + ": state \"" + s.name + "\" needs frames and an fps above 0");
        return false;
    }
    // ClipClock reports keys in list order, so they must be sorted; events at the same time keep
    // their order from the data.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return true;
}

}  // namespace

void FrameAnimator::on_create() {
    AnimatedComponent::on_create();
    read_states();
    if (states_.empty()) return;
    play(starting_state.empty() ? states_.front().name : starting_state);
}

void FrameAnimator::read_states() {
    states_.clear();
    // current_ points into states_, so it cannot outlive the clear.
    current_ = nullptr;
    if (states_data.is_null()) return;
    std::string where = "FrameAnimator on " + game_object().path();
    if (!states_data.is_array()) {
        Log::error(where + ": states must be a list");
        return;
    }
    for (std::size_t i = 0; i < states_data.size(); ++i) {
        State s;
        if (read_state(states_data[i], where + ": states[" + std::to_string(i) + "]", s))
            states_.push_back(std::move(s));
    }
}

const FrameAnimator::State* FrameAnimator::find_state(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void FrameAnimator::play(const std::string& state) {
    const State* s = find_state(state);
    if (!s) {
        Log::warning("FrameAnimator on " + game_object().path() + ": no state \"" + state +
                     "\"; the current one plays on");
        return;
    }
    current_ = s;
    // Raised even when the same state restarts, which lets advance() notice a restart that
    // comparing state names would miss.
    ++plays_;
    // The length follows from the frames: 6 frames at 12 fps last 0.5 s.
    clock_ = ClipClock(static_cast<float>(s->frames.size()) / s->fps, s->loop);
    show_frame();
}

void FrameAnimator::show_frame() {
    if (auto* sprite = game_object().get_component<SpriteRenderer>())
        sprite->sprite = current_frame();
}

const std::string& FrameAnimator::current_state() const {
    return current_ ? current_->name : kNoState;
}

std::string FrameAnimator::current_frame() const {
    if (!current_) return {};
    // At 12 fps, 0.3 s into the cycle gives floor(3.6), frame 3. A finished once clip sits at its
    // full duration, which gives an index one past the end, so the clamp holds the last frame.
    auto index = static_cast<std::size_t>(std::floor(clock_.cycle_time() * current_->fps));
    return current_->frames[std::min(index, current_->frames.size() - 1)];
}

void FrameAnimator::advance(float dt) {
    if (!current_) return;
    float scaled = dt * std::max(0.0f, speed);
    // While time stands still nothing fires, so an event at 0 waits for the first advance with a
    // positive step rather than firing inside play().
    if (!(scaled > 0)) return;
    const State* playing = current_;
    std::uint64_t play = plays_;
    auto moved = clock_.advance(scaled, playing->events);
    show_frame();
    // Tells after each call whether this animator still exists; plays_ may be read only once that
    // is known.
    Ref<FrameAnimator> self(this);
    for (const ClipStep& step : moved.steps) {
        if (step.kind != ClipStep::Kind::Key) continue;
        call_on_object(*step.key);
        // A called method may have switched the state or destroyed this object.
        if (!self || plays_ != play) return;
    }
}

void FrameAnimator::call_on_object(const ClipKey& key) {
    // Copies: a called method may destroy this animator, and the key with it.
    const std::string method = key.name;
    const std::string arg = key.arg;
    // Receivers are gathered before the first call, because a called method may change the
    // object's component list; the references then skip those destroyed meanwhile.
    std::vector<Ref<Component>> receivers;
    for (Component* c : game_object().components())
        if (c->type_info() && c->type_info()->find_method(method)) receivers.emplace_back(c);
    if (receivers.empty()) {
        Log::warning("FrameAnimator on " + game_object().path() + ": no component has a method \"" +
                     method + "\"");
        return;
    }
    for (const Ref<Component>& r : receivers)
        if (r) r->call_method(method, arg);
}

}  // namespace engine
