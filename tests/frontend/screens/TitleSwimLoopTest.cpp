/*
 * Plays the packaged title scene without a screen and checks its swimming hero, the
 * language-dependent title, the start button, the sound and the scrolling background. Each test
 * builds its own Title, which loads the scene and finds the hero. The test then either steps whole
 * frames through FrontDoorRun or calls the hero's methods directly when it needs an exact count of
 * steps or picks. Tests that depend on one particular stroke first call force_stroke, because a
 * pending random pick could otherwise replace it halfway through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "frontend/screens/TitleFollow.h"
#include "frontend/screens/TitleSwimLoop.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::TitleSwimLoop;
using front_test::FrontDoorRun;

namespace {

// hero is borrowed from the scene that run owns, so it is valid only while this struct lives and
// the title scene stays loaded. It is null if the scene has no such component.
struct Title {
    explicit Title(const std::string& language = "en", std::uint32_t seed = 1)
        : run(language, seed) {
        // A constructor cannot use the ASSERT macros, so a failed load is recorded here and
        // construction goes on.
        EXPECT_TRUE(run.start("title"));
        run.step();
        hero = run.component<TitleSwimLoop>("Hero");
    }
    engine::GameObject& play() { return *run.object("UI/Play"); }
    float y() const { return hero->transform().position().y; }
    // Holds one stroke: no more random picks.
    void force_stroke(const std::string& name) {
        // The pending pick is cancelled before the clip is set, so nothing scheduled earlier can
        // override the chosen stroke.
        hero->cancel_invoke("RandomSkelet");
        hero->skelet->set_animation(0, name, true);
    }

    FrontDoorRun run;
    TitleSwimLoop* hero = nullptr;
};

}  // namespace

TEST(TitleSwimLoop, EachLanguageShowsItsTitleSpeaksAndArmsThePlayButtonAfterItsVoice) {
    struct Case {
        const char* language;
        const char* shown;
        const char* hidden;
        const char* loop;
        const char* voice;
        double button_at;
    };
    // The zh_TW row expects the English title and voice: the language part alone does not select
    // the Chinese set. button_at is in seconds of game time from the moment the title scene became
    // active.
    const Case cases[] = {
        {"zh_CN.UTF-8", "UI/Title Ch", "UI/Title En", "shuibo", "ch_sub1", 2.83},
        {"en_US.UTF-8", "UI/Title En", "UI/Title Ch", "shibo", "eng_sub1", 4.667},
        {"zh_TW.UTF-8", "UI/Title En", "UI/Title Ch", "shibo", "eng_sub1", 4.667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Title t(c.language);
        ASSERT_NE(t.hero, nullptr);
        double start = t.run.entered_at("title");
        EXPECT_TRUE(t.run.object(c.shown)->active_self());
        EXPECT_FALSE(t.run.object(c.hidden)->active_self());
        EXPECT_EQ(t.run.starts_of(c.voice), 1u);
        auto* logo = t.run.component<engine::SkeletonAnimation>(c.shown);
        EXPECT_EQ(logo->current_animation(), "idle");

        // The result is not checked here. If the button never shows, the wait runs its full 8 s
        // and the time comparison below fails instead.
        t.run.run_until([&] { return t.play().active_self(); }, 8);
        EXPECT_NEAR(engine::Time::now() - start, c.button_at, 0.05);
        EXPECT_EQ(logo->current_animation(), c.loop) << "the name loops once its entry is over";
        // A tap takes two frames, so this one ends well inside the 1.1 s between the button
        // showing and being armed.
        t.run.tap(t.play());
        EXPECT_EQ(t.run.starts_of("button"), 0u) << "a tap before the button is armed";

        t.run.run_until([&] { return t.hero->isClickBtn; }, 3);
        // For the Chinese title this is 2.83 + 1.1 = 3.93 s after entry, for the English one 4.667
        // + 1.1 = 5.767 s.
        EXPECT_NEAR(engine::Time::now() - start, c.button_at + 1.1, 0.05);
        t.run.tap(t.play());
        t.run.tap(t.play());
        // starts_of counts from the beginning of the run, so this total also covers the early tap,
        // which must have added nothing.
        EXPECT_EQ(t.run.starts_of("button"), 1u) << "one press, then the button is off";
    }
}

TEST(TitleSwimLoop, MusicAndTheWaterLoopStartAtFullVolume) {
    Title t;
    auto bgm = t.run.audio().events_of("bgm");
    ASSERT_FALSE(bgm.empty());
    // The clip may have several events by now: looping is read from the first, the volume from the
    // latest.
    EXPECT_TRUE(bgm.front().loop);
    EXPECT_FLOAT_EQ(bgm.back().volume, 1);
    ASSERT_EQ(t.run.audio().events_of("amb_water").size(), 1u);
    EXPECT_TRUE(t.run.audio().events_of("amb_water").front().loop);
}

TEST(TitleSwimLoop, StrokesUpAndDownStopAtTheirDepths) {
    struct Case {
        const char* stroke;
        float start_y;
        float limit;
        bool rising;
    };
    const Case cases[] = {
        {TitleSwimLoop::kSwimUp, -3, TitleSwimLoop::kTopY, true},
        {TitleSwimLoop::kSwimDown, -3, TitleSwimLoop::kBottomY, false},
    };
    // 0.5 * 0.02 = 0.01 units, the slack for a hero that notices its limit only after the step
    // that crosses it.
    const float one_step = 0.5f * 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stroke);
        Title t;
        auto p = t.hero->transform().position();
        // Both strokes start from y -3, between the two limits, so each has some way to swim
        // before it must stop.
        t.hero->transform().set_position({p.x, c.start_y, 0});
        t.force_stroke(c.stroke);
        float extreme = c.start_y;
        for (int i = 0; i < 600; ++i) {
            t.run.step();
            // The furthest point is kept, not the last one, so an overshoot that is later
            // corrected still fails.
            extreme = c.rising ? std::max(extreme, t.y()) : std::min(extreme, t.y());
        }
        if (c.rising)
            EXPECT_LE(extreme, c.limit + one_step);
        else
            EXPECT_GE(extreme, c.limit - one_step);
        // Without this check a hero that never moved would pass, since extreme would stay at -3.
        EXPECT_NEAR(extreme, c.limit, one_step) << "it does reach the limit";
    }
}

TEST(TitleSwimLoop, CruisingSlowsToTwoByAFiftiethPerStep) {
    Title t;
    t.force_stroke("youyong_manyou");
    EXPECT_FLOAT_EQ(t.hero->swimSpeed, 3);
    int steps = 0;
    float x = t.hero->transform().position().x;
    // The cap of 1000 ends the loop even if the speed never falls to 2.
    while (t.hero->swimSpeed > 2 && steps < 1000) {
        // The physics step is called directly, not through frames, so steps counts exactly the
        // calls that lower the speed.
        t.hero->on_physics_step();
        ++steps;
    }
    // From 3 down to 2 at 0.02 a step takes 1 / 0.02 = 50 steps. One step either way allows for
    // float rounding.
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_GT(t.hero->transform().position().x, x) << "it swims on while slowing";
}

TEST(TitleSwimLoop, RandomStrokesNeverLeaveTheBandAndAnImpossibleListKeepsTheCurrentStroke) {
    Title t;
    t.force_stroke("youyong_baidong");
    struct Case {
        float y;
        const char* never;
    };
    const Case cases[] = {{-1.5f, TitleSwimLoop::kSwimUp}, {-5.2f, TitleSwimLoop::kSwimDown}};
    for (const Case& c : cases) {
        auto p = t.hero->transform().position();
        t.hero->transform().set_position({p.x, c.y, 0});
        // No frames run between the picks, so the height stays put while the draw is repeated. 200
        // draws make a forbidden stroke very likely to turn up if it can be picked at all.
        for (int i = 0; i < 200; ++i) {
            t.hero->RandomSkelet();
            ASSERT_NE(t.hero->randName, c.never) << "at y " << c.y;
        }
    }
    // Only an up stroke, above the band: nothing to pick, and the call must return.
    t.hero->swimName = {TitleSwimLoop::kSwimUp};
    // Emptied first, so that a name found afterwards could only come from the call under test.
    t.hero->randName.clear();
    auto p = t.hero->transform().position();
    t.hero->transform().set_position({p.x, -1, 0});
    t.hero->RandomSkelet();
    EXPECT_TRUE(t.hero->randName.empty());
}

TEST(TitleSwimLoop, TheBackgroundIsLaidAheadOfTheHeroForAsLongAsItSwims) {
    // The seed changes the random strokes, so the background is checked along several different
    // swims.
    for (std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(seed);
        Title t("en", seed);
        int active = 0;
        for (int i = 0; i < 4; ++i) active += t.hero->bgScrene[i]->active_self();
        EXPECT_EQ(active, 2);
        auto* fish1 = t.run.component<dinosea::TitleFollow>("Bg1/Companion");
        auto* fish3 = t.run.component<dinosea::TitleFollow>("Bg3/Companion");
        ASSERT_TRUE(fish1 && fish3);
        bool followed = false;
        for (int second = 0; second < 40; ++second) {
            for (int frame = 0; frame < 60; ++frame) {
                t.run.step();
                // Latched every frame, because a companion may follow only for a while between the
                // once-a-second checks.
                followed |= fish1->isFollow || fish3->isFollow;
            }
            float camera_x = t.run.object("Main Camera")->transform().position().x;
            EXPECT_NEAR(camera_x, t.hero->transform().position().x + 4, 0.01);
            // Both sides of the view lie on a shown segment (each spans 10 either side).
            for (float edge : {camera_x - 9.9f, camera_x + 9.9f}) {
                bool covered = false;
                // One shown segment is enough for an edge. A segment at x 20, for example, covers
                // 10 to 30, and the two edges may lie on different segments.
                for (auto& segment : t.hero->bgScrene) {
                    float x = segment->transform().position().x;
                    covered |= segment->active_self() && std::abs(x - edge) <= 10;
                }
                ASSERT_TRUE(covered) << "at " << second << " s, view edge x " << edge;
            }
        }
        // Four segments of 20 units span 80, so a swim beyond that needs segments to be laid again
        // further ahead.
        EXPECT_GT(t.hero->transform().position().x, 80) << "it passed the four segments";
        EXPECT_TRUE(followed) << "a companion fish joined the hero on the way";
    }
}
