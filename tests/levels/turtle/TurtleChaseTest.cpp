#include <gtest/gtest.h>

#include <fstream>

#include "characters/SeaTurtleCtr.h"
#include "engine/render/Camera.h"
#include "levels/turtle/ChaseShake.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::json;
using level_test::LevelPlay;
using Anim = dinosea::SeaTurtleCtr::seaTurtleAnim;
using Shake = dinosea::ChaseShake::ShakeAnim;

namespace {

// The shipped level's chase stretch as it is, but for the turtle: it starts in the child's
// hands in the water a little before the chase start, with the camera on it, and without the
// dive that would carry it off to the beginning of the level.
json ChaseStretch() {
    std::ifstream in(engine::testing::Harness::source_assets() / "Scenes" / "s_1exp.json");
    json scene = json::parse(in);
    json kept = json::array();
    for (auto& o : scene["objects"]) {
        std::string name = o.value("name", "");
        if (name == "Dive In") continue;
        if (name == "Turtle") {
            o["position"] = {150, -6, 0};
            for (auto& c : o["components"])
                if (c["type"] == "SeaTurtleCtr") c["fields"]["_seaTurtleState"] = "playerStr";
        }
        if (name == "Main Camera") o["position"] = {150, -6, -10};
        kept.push_back(o);
    }
    scene["objects"] = kept;
    return scene;
}

// What the child sees of the predator while the turtle swims the chase.
struct Seen {
    int framesOnScreen = 0;
    float gapWhenFirstSeen = 0;
    float closestGap = 1e9f;
    bool bitten = false;
    bool gaveUp = false;
};

class TurtleChase : public LevelPlay {
  public:
    TurtleChase() { EXPECT_TRUE(load_scene(ChaseStretch())); }
    dinosea::SeaTurtleCtr* turtle() { return component<dinosea::SeaTurtleCtr>("Turtle"); }
    dinosea::ChaseShake* predator() { return component<dinosea::ChaseShake>("Predator"); }

    // Swims right, a finger kept on the screen's right edge at the turtle's height, tapping
    // there every `tapEvery` s (never for 0), until the predator gives up or `seconds` pass.
    Seen swim_the_chase(float tapEvery, float seconds) {
        Seen seen;
        auto& input = h.engine().service<engine::Input>();
        double end = engine::Time::now() + seconds;
        double nextTap = engine::Time::now();
        bool down = false;
        while (engine::Time::now() < end && !seen.gaveUp) {
            engine::Vec2 ahead = {static_cast<float>(engine::Camera::screen_width()) - 4,
                                  screen_of(where("Turtle")).y};
            if (tapEvery > 0 && predator()->isChase && engine::Time::now() >= nextTap) {
                if (down) input.inject_touch_up(0, ahead);
                step();
                input.inject_touch_down(0, ahead);
                down = true;
                nextTap = engine::Time::now() + tapEvery;
            } else if (!down) {
                input.inject_touch_down(0, ahead);
                down = true;
            } else {
                input.inject_touch_move(0, ahead);
            }
            step();
            note(seen);
        }
        if (down) input.inject_touch_up(0, {0, 0});
        step();
        return seen;
    }

  private:
    void note(Seen& seen) {
        seen.bitten = seen.bitten || turtle()->_SeaTurtleAnim() == Anim::bited;
        seen.gaveUp = predator()->GetShakeAnim() == Shake::sad;
        if (!predator()->isChase) return;
        engine::Vec3 s = engine::Camera::main()->world_to_screen(where("Predator"));
        bool onScreen = s.x >= 0 && s.x <= engine::Camera::screen_width() && s.y >= 0 &&
                        s.y <= engine::Camera::screen_height();
        float gap = where("Turtle").x - where("Predator").x;
        if (onScreen && seen.framesOnScreen++ == 0) seen.gapWhenFirstSeen = gap;
        seen.closestGap = std::min(seen.closestGap, gap);
    }
};

}  // namespace

// A turtle that only steers is caught up with: the predator swims into the picture and closes
// in until it bites; one that taps for bursts outruns it to the give-up zone.
TEST(TurtleChase, ThePredatorCatchesUpWithASteeringTurtleAndIsOutrunByATappingOne) {
    {
        SCOPED_TRACE("steering only");
        TurtleChase run;
        Seen seen = run.swim_the_chase(0, 20);
        EXPECT_GT(seen.framesOnScreen, 25) << "the predator comes into the picture";
        EXPECT_LT(seen.closestGap, seen.gapWhenFirstSeen - 3) << "and closes in";
        EXPECT_TRUE(seen.bitten);
    }
    {
        SCOPED_TRACE("tapping three times a second");
        TurtleChase run;
        Seen seen = run.swim_the_chase(0.3f, 20);
        EXPECT_TRUE(seen.gaveUp) << "the turtle reaches the give-up zone";
        EXPECT_FALSE(seen.bitten);
        EXPECT_GT(seen.closestGap, 10) << "the predator never gets near";
    }
}
