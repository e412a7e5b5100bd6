// A child's three minutes with a level scene: random taps, held fingers and drags from a
// seeded source. The log stays clean, the creature never stands in the air in land mode nor
// leaves the playable area, and afterwards a finger steered through the scene's waypoints
// still brings it to the exit. The scenes are listed in tests/levels/data/random_touch/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "characters/SeaTurtleCtr.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using nlohmann::json;

namespace {

// One entry of a scene list; `level` is the name of the list's file without its extension.
struct TouchScene {
    std::string level;
    json entry;
};

// Googletest calls this to print the parameter when a test fails.
void PrintTo(const TouchScene& s, std::ostream* os) {
    *os << s.level << "/" << s.entry.value("scene", std::string());
}

std::vector<TouchScene> AllScenes() {
    auto folder = engine::testing::Harness::source_assets().parent_path() / "tests" / "levels" /
                  "data" / "random_touch";
    std::vector<std::filesystem::path> files;
    // With an error code a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the tests in the same order on every machine.
    std::sort(files.begin(), files.end());
    std::vector<TouchScene> all;
    for (const auto& file : files) {
        std::ifstream in(file);
        json list = json::parse(in, nullptr, false);
        // An unreadable list becomes one entry with nothing but a scene name, which then fails the
        // test's check for the needed keys, so the file is not dropped silently.
        if (list.is_discarded()) list = {{"scenes", {{{"scene", "Unreadable"}}}}};
        for (const json& entry : list.value("scenes", json::array()))
            all.push_back({file.stem().string(), entry});
    }
    return all;
}

// Creatures that walk on land, and when one is standing there under the child's control.
// A level whose creature has a land mode adds its controller here.
using LandCheck = std::function<bool(engine::GameObject&)>;
// Looked up by the entry's "controller"; an entry whose controller is not listed here is watched
// for the playable area only.
const std::map<std::string, LandCheck>& StandingOnLand() {
    static const std::map<std::string, LandCheck> kinds = {
        {"SeaTurtleCtr", [](engine::GameObject& g) {
             auto* t = g.get_component<dinosea::SeaTurtleCtr>();
             return t && t->isLand && t->under_player_control();
         }}};
    return kinds;
}

// Solid ground within a short drop below the creature, its own shapes left out.
bool GroundBelow(engine::GameObject& creature) {
    auto& world = engine::Engine::current().service<engine::PhysicsWorld>();
    engine::Vec2 from = creature.transform().position().xy();
    // All hits are needed, since the first ones may be the creature's own colliders.
    for (const auto& hit : world.raycast_all(from, {0, -1}, 2.0f)) {
        engine::GameObject* g = hit.collider ? &hit.collider->game_object() : nullptr;
        bool own = false;
        // Climbs from the hit object through its parents: a shape on the creature or on a child of
        // it reaches the creature and is skipped.
        for (engine::GameObject* p = g; p && !own; p = p->parent()) own = p == &creature;
        if (g && !own) return true;
    }
    return false;
}

// Acts as the child at the screen, using finger 0 for every touch. The seed comes from the entry,
// or is 1, so a failing run can be repeated. The run and the entry are held by reference and must
// outlive it.
class Child {
  public:
    Child(LevelPlay& run, const json& entry)
        : run_(run), entry_(entry), random_(entry.value("seed", 1u)) {}

    // Taps, holds and drags for `seconds` of game time, or until the scene changes.
    void Play(float seconds) {
        // Time and scene are checked only between touches, so the last one may run past the end by
        // up to three seconds, plus a pause of up to one.
        double end = engine::Time::now() + seconds;
        std::string scene = run_.scene();
        while (engine::Time::now() < end && run_.scene() == scene) {
            switch (Pick(0, 2)) {
                case 0:
                    Tap();
                    break;
                case 1:
                    Hold(Between(0.3f, 3));
                    break;
                default:
                    Drag(Between(0.3f, 3));
                    break;
            }
            Frames(Between(0, 1));
        }
    }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float Between(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    // A point anywhere on screen but on the widgets the entry keeps the child off (the home
    // button would end the visit).
    engine::Vec2 Point() {
        // Draws again until the point is at least 90 pixels from the centre of each active widget
        // on the list. The loop has no other way out, so those circles must not cover the whole
        // screen.
        for (;;) {
            engine::Vec2 p{Between(0, engine::Camera::screen_width()),
                           Between(0, engine::Camera::screen_height())};
            bool kept_off = false;
            for (const json& path : entry_.value("avoid", json::array())) {
                engine::GameObject* g = run_.object(path.get<std::string>());
                if (g && g->active_in_hierarchy())
                    kept_off = kept_off || engine::Vec2::distance(p, LevelPlay::centre_of(*g)) < 90;
            }
            if (!kept_off) return p;
        }
    }
    void Frames(float seconds) { run_.run_for(seconds); }
    void Tap() { run_.tap_at(Point()); }
    void Hold(float seconds) {
        auto& input = run_.h.engine().service<engine::Input>();
        engine::Vec2 p = Point();
        input.inject_touch_down(0, p);
        Frames(seconds);
        input.inject_touch_up(0, p);
        // The release gets a frame of its own before the next touch begins.
        run_.step();
    }
    void Drag(float seconds) {
        auto& input = run_.h.engine().service<engine::Input>();
        engine::Vec2 a = Point(), b = Point();
        input.inject_touch_down(0, a);
        // Counts 60 frames to a second: 0.5 s gives 30 moves, each a thirtieth of the way, and the
        // last lands exactly on b. At least one frame keeps the division below from being by zero.
        int frames = std::max(1, static_cast<int>(seconds * 60));
        for (int i = 1; i <= frames; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(frames);
            input.inject_touch_move(0, a + (b - a) * f);
            run_.step();
        }
        input.inject_touch_up(0, b);
        run_.step();
    }

    LevelPlay& run_;
    const json& entry_;
    std::mt19937 random_;
};

// Watches the creature every frame: in the playable area, and never standing in the air.
struct CreatureWatch {
    // Empty until something goes wrong; the first frame with a fault ends the watching, so later
    // frames do not replace the message.
    std::string fault;
    int frames_in_air = 0;

    void Watch(LevelPlay& run, const json& entry) {
        // Other scenes, such as the exit, have another area and perhaps no such creature, so they
        // are not judged.
        if (!fault.empty() || run.scene() != entry["scene"].get<std::string>()) return;
        std::string path = entry["creature"].get<std::string>();
        engine::GameObject* g = run.object(path);
        if (!g) return;
        engine::Vec3 p = g->transform().position();
        auto area = entry["area"];
        char at[64];
        std::snprintf(at, sizeof at, "(%.1f, %.1f) at %.1f s", p.x, p.y, engine::Time::now());
        // The area is [[min x, min y], [max x, max y]]; a creature exactly on the border is still
        // inside.
        if (p.x < area[0][0].get<float>() || p.y < area[0][1].get<float>() ||
            p.x > area[1][0].get<float>() || p.y > area[1][1].get<float>())
            fault = "left the playable area at " + std::string(at);
        auto land = StandingOnLand().find(entry.value("controller", std::string()));
        bool in_air = land != StandingOnLand().end() && land->second(*g) && !GroundBelow(*g);
        // Counts frames in a row, and one frame with ground below starts it again. The fault comes
        // at the 61st, so a brief moment over a gap is allowed.
        frames_in_air = in_air ? frames_in_air + 1 : 0;
        if (frames_in_air > 60) fault = "stands in the air in land mode at " + std::string(at);
    }
};

// The scene's way to its exit: [x, y] steers there; {"tap": path} taps an object;
// {"wait": s} waits.
void SteerToTheExit(LevelPlay& run, const json& entry) {
    std::string creature = entry["creature"].get<std::string>();
    for (const json& step : entry["waypoints"]) {
        // The exit may be reached before the list runs out; the remaining steps belong to the
        // scene that was left.
        if (run.scene() != entry["scene"].get<std::string>()) return;
        if (step.is_array()) {
            engine::Vec3 goal{step[0].get<float>(), step[1].get<float>(), 0};
            // A step may carry a third number, as in [4, 2, 30], which takes the place of the
            // default 15.
            run.steer(creature, goal, 1, step.size() > 2 ? step[2].get<float>() : 15);
        } else if (step.contains("tap")) {
            // A missing or inactive object is passed over without a failure, but the wait after it
            // still happens.
            if (engine::GameObject* g = run.object(step["tap"].get<std::string>());
                g && g->active_in_hierarchy())
                run.tap_world(g->transform().position());
            run.run_for(0.3f);
        } else if (step.contains("wait")) {
            run.run_for(step["wait"].get<float>());
        }
    }
}

class RandomTouch : public testing::TestWithParam<TouchScene> {};

}  // namespace

TEST_P(RandomTouch, ThreeMinutesOfAChildLeaveTheLevelFinishable) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a long play: run in the default preset only";
#endif
    const json& entry = GetParam().entry;
    // These keys are later read with [] on a const json, which is undefined for a missing key, so
    // the test must stop here. Other keys have defaults.
    ASSERT_TRUE(entry.contains("scene") && entry.contains("creature") && entry.contains("area") &&
                entry.contains("waypoints") && entry.contains("exit"))
        << "an entry needs scene, creature, area, waypoints and exit";
    LevelPlay run;
    CreatureWatch watch;
    // Added before the scene starts, so the watch covers every frame the run steps, the steering
    // included.
    run.each_frame.push_back([&] { watch.Watch(run, entry); });
    std::string scene = entry["scene"].get<std::string>();
    ASSERT_TRUE(run.start(scene));
    run.step(2);
    Child child(run, entry);
    child.Play(entry.value("seconds", 180.0f));
    EXPECT_EQ(watch.fault, "") << "during the random touches";
    std::string exit = entry["exit"].get<std::string>();
    // The child may already have left the scene by its own touches; then only the wait for the
    // exit remains.
    if (run.scene() == scene) SteerToTheExit(run, entry);
    EXPECT_EQ(watch.fault, "") << "on the way to the exit";
    EXPECT_TRUE(run.run_until_scene(exit, entry.value("exit_seconds", 20.0f)))
        << "the waypoints lead to " << exit << " from where the child left the creature";
    EXPECT_EQ(run.complaints(entry.value("expected_log", std::vector<std::string>{})),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomTouch, testing::ValuesIn(AllScenes()),
                         [](const testing::TestParamInfo<TouchScene>& info) {
                             // The level is not part of the name, so scene names must differ
                             // across all lists, also after the replacement: "s-1" and "s_1" would
                             // clash.
                             std::string name = info.param.entry.value("scene", std::string());
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
