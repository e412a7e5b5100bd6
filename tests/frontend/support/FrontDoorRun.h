#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/Analytics.h"
#include "engine/input/Input.h"
#include "engine/input/Locale.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"
#include "support/SceneQueries.h"

namespace front_test {

// A headless run of the packaged front-end scenes that notes every scene it passes through and
// can tap objects on screen.
class FrontDoorRun {
  public:
    explicit FrontDoorRun(const std::string& language = "en", std::uint32_t seed = 1)
        : h(seeded(seed)) {
        h.engine().service<engine::Locale>().set_override(language);
        h.engine().service<engine::Input>();
    }
    // A run on other data or with other harness settings.
    FrontDoorRun(const std::string& language, engine::testing::Harness::Options options)
        : h(std::move(options)) {
        h.engine().service<engine::Locale>().set_override(language);
        h.engine().service<engine::Input>();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            note_scene();
            for (auto& watch : each_frame) watch();
        }
    }
    // Called after every frame the run steps, to watch what a child would see all along.
    std::vector<std::function<void()>> each_frame;
    void run_for(float seconds) {
        double end = engine::Time::now() + seconds;
        while (engine::Time::now() < end) step();
    }
    // Bounded by real time, so a paused game cannot keep it waiting.
    bool run_until(const std::function<bool()>& done, float max_seconds) {
        double end = engine::Time::unscaled_now() + max_seconds;
        while (engine::Time::unscaled_now() < end) {
            step();
            if (done()) return true;
        }
        return false;
    }
    bool run_until_scene(const std::string& name, float max_seconds) {
        return run_until([&] { return scene() == name; }, max_seconds);
    }
    bool start(const std::string& name) {
        bool ok = h.load_scene(name);
        note_scene();
        return ok;
    }

    std::string scene() { return h.engine().scenes().active_name(); }
    const std::vector<std::string>& scenes_seen() const { return scenes_; }
    // Game time at which the scene of that name last became active, or -1.
    double entered_at(const std::string& name) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->first == name) return it->second;
        return -1;
    }

    // An object of the active scene by path from its root, active or not.
    engine::GameObject* object(const std::string& path) { return test_support::object_at(path); }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* g = object(path);
        return g ? g->get_component<T>() : nullptr;
    }

    // A finger down and up at the middle of a widget's object, a frame each.
    void tap(engine::GameObject& target) { tap_at(centre_of(target)); }
    void tap_at(engine::Vec2 screen_px, int finger = 0) {
        auto& input = h.engine().service<engine::Input>();
        input.inject_touch_down(finger, screen_px);
        step();
        input.inject_touch_up(finger, screen_px);
        step();
    }
    // The back key held down for `frames` frames, then let go.
    void hold_back(int frames) {
        auto& input = h.engine().service<engine::Input>();
        input.inject_key_down(engine::Input::kBackKey);
        step(frames);
        input.inject_key_up(engine::Input::kBackKey);
        step();
    }
    // Frames for `seconds` of real time, also while the game is paused.
    void run_for_real(float seconds) { step(static_cast<int>(seconds / h.frame_dt() + 0.5f)); }
    bool load_data(const std::string& name, const nlohmann::json& scene) {
        bool ok = h.load_scene_data(name, scene);
        note_scene();
        return ok;
    }
    static engine::Vec2 centre_of(engine::GameObject& target) {
        auto* widget = target.get_component<engine::Widget>();
        EXPECT_NE(widget, nullptr) << target.name();
        if (!widget) return {};
        auto c = widget->screen_corners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // Clips started, in order.
    std::vector<std::string> clips_started() {
        std::vector<std::string> out;
        for (const auto& e : audio().events())
            if (e.kind == engine::AudioEventKind::Start) out.push_back(e.clip);
        return out;
    }
    std::size_t starts_of(const std::string& clip) {
        auto clips = clips_started();
        return static_cast<std::size_t>(std::count(clips.begin(), clips.end(), clip));
    }
    engine::RecordingAudioBackend& audio() {
        return *h.engine().service<engine::AudioSystem>().recording();
    }
    const std::vector<std::string>& analytics() {
        return h.engine().service<engine::Analytics>().events();
    }

    engine::testing::Harness h;

  private:
    static engine::testing::Harness::Options seeded(std::uint32_t seed) {
        engine::testing::Harness::Options o;
        o.seed = seed;
        return o;
    }
    void note_scene() {
        const std::string& now = h.engine().scenes().active_name();
        if (scenes_.empty() || scenes_.back() != now) {
            scenes_.push_back(now);
            entries_.emplace_back(now, engine::Time::now());
        }
    }

    std::vector<std::string> scenes_;
    std::vector<std::pair<std::string, double>> entries_;
};

// The clips of `all` that are among `wanted`, in order.
inline std::vector<std::string> only(const std::vector<std::string>& all,
                                     const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& c : all)
        if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
    return out;
}

}  // namespace front_test
