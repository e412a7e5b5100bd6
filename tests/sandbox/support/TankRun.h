#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Locale.h"
#include "engine/render/Camera.h"
#include "engine/storage/FileStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widget.h"
#include "sandbox/FirstMeauClick.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandInitDate.h"
#include "sandbox/TankSaveFiles.h"
#include "support/RecordedClips.h"

namespace tank_test {

using dinosea::ItemCtr;
using dinosea::SandInitDate;

// A headless run of the aquarium, driven by touches at world points as the main camera sees
// them. Runs on `user_dir` when given, so a second run finds what the first one saved.
class TankRun {
  public:
    explicit TankRun(std::filesystem::path user_dir = {}, std::uint32_t seed = 1)
        : h(options(std::move(user_dir), seed)) {
        h.engine().service<engine::Locale>().set_override("en");
        h.engine().service<engine::Input>();
    }

    engine::Input& input() { return h.engine().service<engine::Input>(); }
    void step(int frames = 1) { h.step(frames); }
    void run_for(float seconds) {
        double end = engine::Time::now() + seconds;
        while (engine::Time::now() < end) step();
    }
    bool run_until(const std::function<bool()>& done, float max_seconds) {
        double end = engine::Time::now() + max_seconds;
        while (engine::Time::now() < end) {
            step();
            if (done()) return true;
        }
        return false;
    }
    std::string scene() { return h.engine().scenes().active_name(); }

    // Opens the aquarium and waits until the tank is back and the bar hands over control.
    bool open(bool expect_guide = false) {
        if (!h.load_scene("aquarium")) return false;
        step();
        if (!run_until([&] { return root() && root()->restored(); }, 20)) return false;
        if (expect_guide) return true;
        return run_until([&] { return root()->isControl && root()->isMenuControl; }, 5);
    }

    // Opens the aquarium over a saved tank of one decoration far off to the right, so the
    // first-use guide stays away and the bar hands over control.
    bool open_ready() {
        save_far_decoration();
        return open(false);
    }
    // A saved tank of one decoration far off to the right.
    static void save_far_decoration() {
        dinosea::SavedKind deco{
            "decorateFile.txt", "Decorate", {{0, "Chest", -400, 0, {26, -5.08f, 0}, true}}};
        dinosea::TankSaveFiles(engine::FileStore::instance()).Write({deco});
    }

    SandInitDate* root() { return engine::GameObject::find_first_of_type<SandInitDate>(); }

    engine::GameObject* object(const std::string& path) {
        auto slash = path.find('/');
        std::string top = path.substr(0, slash);
        for (engine::GameObject* r : h.engine().scenes().active().roots())
            if (r->name() == top)
                return slash == std::string::npos ? r : r->find_child(path.substr(slash + 1));
        return nullptr;
    }

    engine::Vec2 screen_of(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->world_to_screen(world);
        return {s.x, s.y};
    }
    engine::Vec2 screen_of(engine::Vec2 world) {
        return screen_of(engine::Vec3{world.x, world.y, 0});
    }

    void tap_world(engine::Vec2 world) {
        engine::Vec2 px = screen_of(world);
        input().inject_touch_down(0, px);
        step();
        input().inject_touch_up(0, px);
        step();
    }
    // A tap at the middle of a widget's object (the UI's buttons).
    void tap_widget(engine::GameObject& target) {
        auto* widget = target.get_component<engine::Widget>();
        EXPECT_NE(widget, nullptr) << target.name();
        if (!widget) return;
        auto c = widget->screen_corners();
        engine::Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        input().inject_touch_down(0, centre);
        step();
        input().inject_touch_up(0, centre);
        step();
    }
    // The back key held down for `frames` frames, then let go.
    void hold_back(int frames) {
        input().inject_key_down(engine::Input::kBackKey);
        step(frames);
        input().inject_key_up(engine::Input::kBackKey);
        step();
    }
    void tap_object(engine::GameObject& target) {
        auto p = target.transform().position();
        tap_world({p.x, p.y});
    }
    void tab(int index) {
        tap_object(*object("Main Camera/Bar/Tabs/Tab" + std::to_string(index + 1)));
    }

    // Finger down at a world point, moved in even steps (a frame each) to another, held there
    // for `hold` frames, then lifted.
    void drag_world(engine::Vec2 from, engine::Vec2 to, int steps = 20, int hold = 10) {
        input().inject_touch_down(0, screen_of(from));
        step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            input().inject_touch_move(0, screen_of(from + (to - from) * t));
            step();
        }
        for (int i = 0; i < hold; ++i) {
            input().inject_touch_move(0, screen_of(to));
            step();
        }
        input().inject_touch_up(0, screen_of(to));
        step();
    }
    // The same in screen pixels.
    void drag_screen(engine::Vec2 from, engine::Vec2 to, int steps = 20, int hold = 0) {
        input().inject_touch_down(0, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            input().inject_touch_move(0, from + (to - from) * t);
            step();
        }
        for (int i = 0; i < hold; ++i) step();
        input().inject_touch_up(0, to);
        step();
    }

    // The item now in slot `slot` of the shown strip.
    engine::GameObject* strip_item(int slot) {
        for (auto* tab : engine::GameObject::find_all_of_type<dinosea::FirstMeauClick>()) {
            engine::GameObject* strip = tab->subParentTrans.get();
            if (!strip || !strip->active_in_hierarchy()) continue;
            for (engine::GameObject* c : strip->children())
                if (auto* item = c->get_component<ItemCtr>();
                    item && item->m_currentId == slot && !item->isPressDown)
                    return c;
        }
        return nullptr;
    }

    // Scrolls the shown strip until the item of `slot` is near the middle of the screen, by
    // dragging the strip's own surface sideways.
    engine::GameObject* bring_to_view(int slot) {
        for (int attempt = 0; attempt < 12; ++attempt) {
            engine::GameObject* item = strip_item(slot);
            if (!item) return nullptr;
            float cam = engine::Camera::main()->transform().position().x;
            float dx = item->transform().position().x - cam;
            if (std::abs(dx) < 10) return item;
            // Grab a gap of the strip between items, on its surface.
            engine::Vec2 at{cam, -5.6f};
            float move = std::clamp(-dx, -8.0f, 8.0f);
            drag_world(at, at + engine::Vec2{move, 0}, 20, 40);
            run_for(1.0f);
        }
        return strip_item(slot);
    }

    // Pulls the item of `slot` out of the shown strip and drops it at a world point, or where
    // `follow` says in the last frames (a moving target).
    engine::GameObject* place(int slot, engine::Vec2 at, int hold = 20,
                              const std::function<engine::Vec2()>& follow = {}) {
        engine::GameObject* item = bring_to_view(slot);
        EXPECT_NE(item, nullptr) << "slot " << slot;
        if (!item) return nullptr;
        auto p = item->transform().position();
        engine::Vec2 from{p.x, p.y + 0.3f};
        engine::Ref<engine::GameObject> pulled = item;
        auto target = [&] { return follow ? follow() : at; };
        // Up out of the strip first, as a child's finger goes, then to the spot. A held item
        // trails the finger, so a moving spot is followed a while before letting go.
        engine::Vec2 out{from.x, from.y + 3};
        input().inject_touch_down(0, screen_of(from));
        step();
        for (int i = 1; i <= 10; ++i) {
            input().inject_touch_move(0, screen_of(from + (out - from) * (i / 10.0f)));
            step();
        }
        for (int i = 1; i <= 25; ++i) {
            input().inject_touch_move(0, screen_of(out + (target() - out) * (i / 25.0f)));
            step();
        }
        const int held = follow ? std::max(hold, 15) : hold;
        for (int i = 0; i < held; ++i) {
            input().inject_touch_move(0, screen_of(target()));
            step();
        }
        input().inject_touch_up(0, screen_of(target()));
        step();
        return pulled.get();
    }

    std::vector<std::string> clips_started() { return test_support::clips_started(audio()); }
    std::size_t starts_of(const std::string& clip) {
        return test_support::starts_of(audio(), clip);
    }
    engine::RecordingAudioBackend& audio() {
        return *h.engine().service<engine::AudioSystem>().recording();
    }

    engine::testing::Harness h;

  private:
    static engine::testing::Harness::Options options(std::filesystem::path user_dir,
                                                     std::uint32_t seed) {
        engine::testing::Harness::Options o;
        o.user_dir = std::move(user_dir);
        o.seed = seed;
        return o;
    }
};

// A user data folder that outlives single runs of the game, removed at the end of the test.
class SharedDataFolder {
  public:
    SharedDataFolder() {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("dinosea-tank-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
    }
    ~SharedDataFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path store() const { return dir_ / "store"; }

  private:
    std::filesystem::path dir_;
};

}  // namespace tank_test
