/*
 * Injects touches and checks where they start the ripple, how long its strength lasts and where
 * its ring sits. RippleRun loads a scene of just a camera and the effect and steps a frame after
 * each injected touch, so the effect's public fields can be read straight afterwards. One test
 * runs the whole aquarium through TankRun instead, to try the line between bar and sea on the real
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "sandbox/WaterWaveEffect_L.h"
#include "sandbox/support/TankRun.h"

using namespace tank_test;
using dinosea::WaterWaveEffect_L;
using engine::Vec2;

namespace {

// A camera with the ripple and nothing else.
nlohmann::json ripple_scene() {
    return {{"objects",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, 0, -10}},
               {"components",
                {{{"type", "Camera"}, {"fields", {{"orthographic", true}, {"size", 7}}}},
                 {{"type", "WaterWaveEffect_L"}, {"fields", {{"shader", "WaterWave"}}}}}}}}}};
}

// Check wave before use: it stays null when the scene fails to load or holds no effect.
struct RippleRun {
    explicit RippleRun(engine::PixelSize screen = {1280, 720}) {
        run.h.engine().service<engine::RenderSystem>().set_headless_screen_size(screen);
        EXPECT_TRUE(run.h.load_scene_data("sea", ripple_scene()));
        run.step();
        wave = engine::GameObject::find_first_of_type<WaterWaveEffect_L>();
    }
    void down(Vec2 px) {
        run.input().inject_touch_down(0, px);
        run.step();
    }
    void up(Vec2 px) {
        run.input().inject_touch_up(0, px);
        run.step();
    }
    TankRun run;
    WaterWaveEffect_L* wave = nullptr;
};

}  // namespace

struct BarLine {
    int width, height;
    float touchY;  // pixels from the bottom
    bool ripples;
};

class RippleBarLine : public ::testing::TestWithParam<BarLine> {};

// The bar's top is 440 pixels up on a 1536-pixel-high screen, and as high a share of any other.
TEST_P(RippleBarLine, ATouchBelowTheBarLineMakesNoRipple) {
    const BarLine& c = GetParam();
    RippleRun r({c.width, c.height});
    ASSERT_NE(r.wave, nullptr);
    r.down({c.width / 2.0f, c.touchY});
    EXPECT_EQ(r.wave->isDown, c.ripples);
    EXPECT_FLOAT_EQ(r.wave->tempFactor, c.ripples ? 1.0f : 0.0f);
    r.up({c.width / 2.0f, c.touchY});
    EXPECT_FALSE(r.wave->isDown);
}

// Each screen gets the whole pixels on either side of the line. At 720 high it lies at 440 / 1536
// * 720 = 206.25, so 206 stays quiet and 207 ripples; at 1080 it is 309.375. At 1536 it falls on
// pixel 440 itself, which ripples.
INSTANTIATE_TEST_SUITE_P(
    TouchRipple, RippleBarLine,
    ::testing::Values(BarLine{2048, 1536, 439, false}, BarLine{2048, 1536, 440, true},
                      BarLine{1280, 720, 206, false}, BarLine{1280, 720, 207, true},
                      BarLine{1920, 1080, 309, false}, BarLine{1920, 1080, 310, true}),
    [](const auto& info) {
        // Names must be unique and hold only letters, digits and underscores, as in
        // 1536High_439Up.
        return std::to_string(info.param.height) + "High_" +
               std::to_string(static_cast<int>(info.param.touchY)) + "Up";
    });

// In the aquarium itself, at two screen sizes: the tabs and the strip's items never ripple,
// the sea above them does.
TEST(TouchRipple, TheItemBarNeverRipplesTheSeaDoes) {
    for (engine::PixelSize screen : {engine::PixelSize{1280, 720}, engine::PixelSize{2048, 1536}}) {
        SCOPED_TRACE(screen.height);
        // A new run for each size, as the sea tap at the end leaves the strength at 1 and would
        // spoil the next zero checks.
        TankRun run;
        run.h.engine().service<engine::RenderSystem>().set_headless_screen_size(screen);
        ASSERT_TRUE(run.open_ready());
        auto* wave = run.object("Main Camera")->get_component<WaterWaveEffect_L>();
        ASSERT_NE(wave, nullptr);
        run.tab(2);
        run.run_for(0.5f);
        // The strip's items first: a tab tap shows another strip.
        std::vector<engine::GameObject*> bar =
            run.object("Main Camera/Bar/StripTiddler")->children();
        for (int i = 1; i <= 5; ++i)
            bar.push_back(run.object("Main Camera/Bar/Tabs/Tab" + std::to_string(i)));
        for (engine::GameObject* g : bar) {
            SCOPED_TRACE(g->name());
            // The top middle of its art, the highest point a child touches it at.
            auto* sprite = g->get_component_in_children<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr);
            engine::Bounds b = sprite->bounds();
            Vec2 px = run.screen_of(Vec2{(b.min.x + b.max.x) / 2, b.max.y - 0.01f});
            if (px.x < 0 || px.x > static_cast<float>(screen.width)) continue;
            run.tap_world({(b.min.x + b.max.x) / 2, b.max.y - 0.01f});
            EXPECT_FLOAT_EQ(wave->tempFactor, 0.0f);
        }
        // Comes last, and shows that the taps above were quiet because of where they fell, not
        // because the effect was dead.
        run.tap_world({0, 2});
        EXPECT_FLOAT_EQ(wave->tempFactor, 1.0f);
    }
}

struct Fade {
    const char* what;
    double secondTouch;  // seconds after the first; negative: none
    bool held;           // the finger stays down throughout
    double fullUntil;    // strength 1 until then
    double zeroFrom;     // strength exactly 0 from then on
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Fade; without
// it a failure prints the parameter as raw bytes.
void PrintTo(const Fade& c, std::ostream* os) {
    *os << c.what;
}

class RippleFade : public ::testing::TestWithParam<Fade> {};

TEST_P(RippleFade, StrengthHoldsHalfASecondAfterTheLatestTouchThenEndsAtZero) {
    const Fade& c = GetParam();
    RippleRun r;
    const Vec2 sea{640, 500};
    const double t0 = engine::Time::now();
    r.down(sea);
    if (!c.held) r.up(sea);
    bool second = c.secondTouch < 0;
    float last = 1;
    while (engine::Time::now() - t0 < c.zeroFrom + 0.5) {
        const double t = engine::Time::now() - t0;
        if (!second && t >= c.secondTouch) {
            r.down(sea + Vec2{50, 0});
            r.up(sea + Vec2{50, 0});
            second = true;
            // The second tap stepped two frames, so t is out of date and must be read again before
            // checking.
            continue;
        }
        const float s = r.wave->tempFactor;
        SCOPED_TRACE(t);
        ASSERT_GE(s, 0.0f);
        ASSERT_LE(s, 1.0f);
        if (t < c.fullUntil - 0.02) {
            EXPECT_FLOAT_EQ(s, 1.0f);
        }
        // The first tenth goes 0.1 s after the hold.
        if (t > c.fullUntil + 0.12) {
            EXPECT_LT(s, 1.0f);
            EXPECT_LE(s, last) << "only ever fades";
        }
        // EXPECT_EQ asks for exactly 0, so even a tiny float remainder after the fade fails.
        if (t > c.zeroFrom + 0.02) {
            EXPECT_EQ(s, 0.0f);
        }
        if (t < c.zeroFrom - 0.12) {
            EXPECT_GT(s, 0.0f);
        }
        last = s;
        r.run.step();
    }
    EXPECT_EQ(r.wave->tempFactor, 0.0f);
    EXPECT_FALSE(r.wave->isStopWeave);
}

// Half a second of full strength and one second of fading, counted from the latest touch-down: a
// second tap at 0.3 moves the end to 0.3 + 1.5 = 1.8. Held shares the times of Tap, so a resting
// finger doesn't prolong the ripple.
INSTANTIATE_TEST_SUITE_P(TouchRipple, RippleFade,
                         ::testing::Values(Fade{"Tap", -1, false, 0.5, 1.5},
                                           Fade{"TappedAgain", 0.3, false, 0.8, 1.8},
                                           Fade{"Held", -1, true, 0.5, 1.5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(TouchRipple, RingFollowsTheFingerAndStaysWhereItWasLifted) {
    RippleRun r;
    r.down({200, 400});
    EXPECT_FLOAT_EQ(r.wave->startPos[0], 200.0f / 1280);
    EXPECT_FLOAT_EQ(r.wave->startPos[1], 400.0f / 720);
    // The ring restarts under a moving finger, never more often than every 0.05 s.
    std::vector<float> restarts{r.wave->waveStartTime};
    for (int i = 1; i <= 30; ++i) {
        r.run.input().inject_touch_move(0, {200.0f + 20.0f * static_cast<float>(i), 400});
        r.run.step();
        if (r.wave->waveStartTime != restarts.back()) restarts.push_back(r.wave->waveStartTime);
    }
    // The first entry is the touch-down itself, so six entries mean at least five restarts.
    EXPECT_GE(restarts.size(), 6u);
    for (std::size_t i = 1; i < restarts.size(); ++i)
        EXPECT_GE(restarts[i] - restarts[i - 1], 0.05f - 1e-4f);
    // The last move may come within 0.05 s of a restart, so extra frames let the ring catch up
    // with the finger at 200 + 30 * 20 = 800 pixels.
    r.run.step(4);
    EXPECT_NEAR(r.wave->startPos[0], 800.0f / 1280, 1e-5);

    r.up({800, 400});
    const auto where = r.wave->startPos;
    const float grown = r.wave->get_float("_curWaveDis");
    r.run.run_for(0.5f);
    EXPECT_EQ(r.wave->startPos, where);
    EXPECT_GT(r.wave->get_float("_curWaveDis"), grown + 0.1f) << "the ring keeps growing";
}
