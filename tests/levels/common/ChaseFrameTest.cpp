#include <gtest/gtest.h>

#include "characters/SeaTurtleCtr.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/turtle/ChaseShake.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using Anim = dinosea::SeaTurtleCtr::seaTurtleAnim;
using Shake = dinosea::ChaseShake::ShakeAnim;

TEST(ChaseShake, StrokesSoundLouderTheCloserThePredatorIs) {
    struct Case {
        float dx;
        float volume;
    };
    // Exactly 5 and 10 fall to the far volume; a creature behind the predator hears it loud.
    const Case cases[] = {{4.9f, 1}, {5, 0.3f}, {7, 0.6f}, {10, 0.3f}, {12, 0.3f}, {-3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        EXPECT_FLOAT_EQ(dinosea::ChaseShake::StrokeVolume(c.dx), c.volume);
    }
}

namespace {

// The fixture: the turtle on the left, the predator waiting above its way with its mouth open,
// the chase start a little further on, and the give-up zone a long low band along the bottom.
// The camera follows the turtle.
class Chase : public LevelPlay {
  public:
    Chase() { EXPECT_TRUE(load_fixture("chase")); }
    dinosea::SeaTurtleCtr* turtle() { return component<dinosea::SeaTurtleCtr>("Turtle"); }
    dinosea::ChaseShake* predator() { return component<dinosea::ChaseShake>("Predator"); }

    // Steers towards `goal` for `seconds` or until `done`, noting what happens on the way.
    bool swim(
        engine::Vec3 goal, float seconds,
        const std::function<bool()>& done = [] { return false; }) {
        double end = engine::Time::now() + seconds;
        return steer_until("Turtle", goal, seconds + 1, [&] {
            note();
            return done() || engine::Time::now() >= end;
        });
    }
    void wait(float seconds) {
        double end = engine::Time::now() + seconds;
        while (engine::Time::now() < end) {
            step();
            note();
        }
    }
    bool was_bitten() const { return std::count(anims.begin(), anims.end(), Anim::bited) > 0; }

    std::vector<Anim> anims;           // the turtle's clips, each change once
    std::vector<float> predator_pace;  // the predator's target speeds, each change once

  private:
    void note() {
        if (anims.empty() || anims.back() != turtle()->_SeaTurtleAnim())
            anims.push_back(turtle()->_SeaTurtleAnim());
        if (predator_pace.empty() || predator_pace.back() != predator()->moveSpeed)
            predator_pace.push_back(predator()->moveSpeed);
    }
};

constexpr engine::Vec3 kMouth{-3.1f, 2.3f, 0};
// Far ahead, so the finger stays on the right edge of the screen: straight on, or slanting down
// or up as far as the chase lets the turtle turn.
constexpr engine::Vec3 kAhead{200, 0, 0};
constexpr engine::Vec3 kAheadDown{200, -60, 0};
constexpr engine::Vec3 kAheadUp{200, 60, 0};

}  // namespace

TEST(ChaseShake, BitesOnlyOnceTheChaseHasStarted) {
    struct Case {
        const char* what;
        engine::Vec3 goal;
        bool chasing;
    };
    const Case cases[] = {
        {"the turtle swims into the waiting mouth and stops short of the chase", kMouth, false},
        {"the predator catches up with the turtle in the chase", kAhead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chase run;
        engine::Vec3 waiting = run.where("Predator");
        run.swim(c.goal, c.chasing ? 12 : 1.2f, [&] { return run.was_bitten(); });
        run.wait(1);
        EXPECT_EQ(run.predator()->isChase, c.chasing);
        EXPECT_EQ(run.was_bitten(), c.chasing);
        EXPECT_EQ(run.starts_of("1_shark_bite") > 0, c.chasing);
        if (!c.chasing) {
            EXPECT_EQ(run.where("Predator").x, waiting.x) << "it waits unmoved";
        }
    }
}

TEST(ChaseShake, ABiteSlowsThePredatorThenSpursTheTurtleOn) {
    Chase run;
    run.swim(kAhead, 3, [&] { return run.predator()->isChase; });
    ASSERT_TRUE(run.predator()->isChase);
    EXPECT_EQ(run.turtle()->moveSpeed, 9) << "the turtle swims at the predator's pace";
    EXPECT_EQ(run.turtle()->chaseMinSpeed, 6) << "and its bursts ease back to its own";
    ASSERT_TRUE(run.swim(kAhead, 12, [&] { return run.was_bitten(); }));
    run.swim(kAhead, 3);
    auto bite = std::find(run.anims.begin(), run.anims.end(), Anim::bited);
    std::vector<Anim> after(bite, run.anims.end());
    after.resize(std::min<std::size_t>(after.size(), 3));
    EXPECT_EQ(after, (std::vector<Anim>{Anim::bited, Anim::swimQuick, Anim::swimming}));
    // The predator's pace: its own, slowed while the bite lets go, then faster.
    std::vector<float> pace = run.predator_pace;
    pace.resize(std::min<std::size_t>(pace.size(), 3));
    EXPECT_EQ(pace, (std::vector<float>{9, 4, 12}));
}

TEST(ChaseShake, GivesUpOnceAtItsZoneAndNeverAgain) {
    Chase run;
    run.swim(kAhead, 3, [&] { return run.predator()->isChase; });
    ASSERT_TRUE(run.predator()->isChase);
    run.swim(kAheadDown, 3, [&] { return run.predator()->GetShakeAnim() == Shake::sad; });
    ASSERT_EQ(run.predator()->GetShakeAnim(), Shake::sad) << "down into the give-up zone";
    run.swim(kAhead, 3.5f);  // the boss music fades out meanwhile
    EXPECT_FALSE(dinosea::App::MgrAudio().IsPlaying("bgm_boss"));
    std::size_t boss = run.starts_of("bgm_boss");
    engine::Vec3 stopped = run.where("Predator");

    run.swim(kAheadUp, 1);  // out of the zone and into it again
    run.swim(kAheadDown, 2);
    run.wait(1);
    EXPECT_EQ(run.predator()->GetShakeAnim(), Shake::sad);
    EXPECT_EQ(run.starts_of("bgm_boss"), boss) << "the boss music stays off";
    EXPECT_FALSE(dinosea::App::MgrAudio().IsPlaying("bgm_boss"));
    EXPECT_EQ(run.where("Predator").x, stopped.x) << "it stays where it gave up";
    EXPECT_FALSE(run.was_bitten());
}
