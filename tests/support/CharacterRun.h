#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "support/SceneQueries.h"

namespace test_support {

// A headless run of one character fixture scene (tests/characters/data/NAME.json), driven the
// way a child's finger would: fingers go down, move and lift at world points, which are turned
// into screen pixels through the scene's main camera. It reads back where a character is, where
// it heads, which way it faces, which clip it shows and which sounds were started.
class CharacterRun {
  public:
    static std::filesystem::path fixture_dir() {
        return engine::testing::Harness::source_assets().parent_path() / "tests" / "characters" /
               "data";
    }
    static nlohmann::json fixture(const std::string& name) {
        std::ifstream in(fixture_dir() / (name + ".json"));
        EXPECT_TRUE(in.good()) << "no fixture " << name;
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }

    explicit CharacterRun(const std::string& name) : CharacterRun(name, fixture(name)) {}
    CharacterRun(const std::string& name, const nlohmann::json& scene) {
        input();
        EXPECT_TRUE(h.load_scene_data(name, scene));
        // Long enough for the first physics steps, so the scene's first overlaps are in.
        h.run_for(0.05f);
    }

    engine::Input& input() { return h.engine().service<engine::Input>(); }

    void step(int frames = 1) { h.step(frames); }
    void run_for(float seconds) { h.run_for(seconds); }
    bool run_until(const std::function<bool()>& done, float max_seconds) {
        return h.run_until(done, max_seconds);
    }

    // --- fingers ---
    static engine::Vec2 screen_of(engine::Vec3 world) {
        engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr) << "the fixture needs a main camera";
        if (!camera) return {};
        engine::Vec3 s = camera->world_to_screen(world);
        return {s.x, s.y};
    }
    void finger_down(engine::Vec3 world, int finger = 0) {
        at_[finger] = screen_of(world);
        input().inject_touch_down(finger, at_[finger]);
        step();
    }
    void finger_move(engine::Vec3 world, int finger = 0) {
        at_[finger] = screen_of(world);
        input().inject_touch_move(finger, at_[finger]);
        step();
    }
    void finger_up(int finger = 0) {
        input().inject_touch_up(finger, at_[finger]);
        step();
    }
    void tap(engine::Vec3 world, int finger = 0) {
        finger_down(world, finger);
        finger_up(finger);
    }
    // A finger held at a point (following a moving target is the caller's loop).
    void hold(engine::Vec3 world, float seconds, int finger = 0) {
        finger_down(world, finger);
        run_for(seconds);
    }

    // --- what the scene shows ---
    engine::GameObject* object(const std::string& path) {
        engine::GameObject* g = object_at(path);
        if (!g) ADD_FAILURE() << "no object " << path;
        return g;
    }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* g = object(path);
        return g ? g->get_component<T>() : nullptr;
    }
    engine::Vec3 position(const std::string& path) { return object(path)->transform().position(); }
    // The z rotation in (-180, 180].
    float heading(const std::string& path) {
        float r = object(path)->transform().rotation();
        return r > 180 ? r - 360 : r;
    }
    bool faces_left(const std::string& path) {
        return object(path)->transform().local_scale().x < 0;
    }
    bool upside_mirrored(const std::string& path) {
        return object(path)->transform().local_scale().y < 0;
    }
    std::string clip(const std::string& path) {
        auto* s = object(path)->get_component_in_children<engine::SkeletonAnimation>();
        return s ? s->current_animation(0) : std::string();
    }

    // --- sounds ---
    std::vector<std::string> clips_started() {
        std::vector<std::string> out;
        const auto& events = audio().events();
        for (std::size_t i = sounds_from_; i < events.size(); ++i)
            if (events[i].kind == engine::AudioEventKind::Start) out.push_back(events[i].clip);
        return out;
    }
    std::size_t starts_of(const std::string& clip_name) {
        auto c = clips_started();
        return static_cast<std::size_t>(std::count(c.begin(), c.end(), clip_name));
    }
    // How many starts were of any of `names`.
    std::size_t starts_of_any(const std::vector<std::string>& names) {
        std::size_t n = 0;
        for (const auto& name : names) n += starts_of(name);
        return n;
    }
    // A sound registered by name that plays now.
    bool sounding(const std::string& clip_name) {
        return dinosea::App::MgrAudio().IsPlaying(clip_name);
    }
    // Sounds started so far are not counted any more.
    void forget_sounds() { sounds_from_ = audio().events().size(); }
    engine::RecordingAudioBackend& audio() {
        return *h.engine().service<engine::AudioSystem>().recording();
    }

    engine::testing::Harness h;

  private:
    std::map<int, engine::Vec2> at_;
    std::size_t sounds_from_ = 0;
};

inline float distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace test_support
