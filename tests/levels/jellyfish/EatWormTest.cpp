#include <gtest/gtest.h>

#include "characters/AcalephSwimming.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"

using dinosea::AcalephSwimming;
using level_test::FixtureRun;
using Anim = AcalephSwimming::AcaleAnimType;
using Ctr = AcalephSwimming::AcaleCtr;

namespace {

constexpr double kFrame = FixtureRun::kFrame;

int SortingOf(engine::GameObject& piece) {
    return piece.child(0)->get_component<engine::SpriteRenderer>()->sorting_order();
}

}  // namespace

// The child steers the jellyfish into a food cluster: it stops following the finger while the
// pieces fly into its mouth and it eats; then it is the child's again, swimming on if the finger
// is still down, idling if not, and the cluster is gone.
TEST(EatWorm, TheJellyfishSwimsIntoTheFoodEatsItAndIsHandedBack) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "finger held" : "finger lifted");
        FixtureRun run("jelly_food");
        auto& jelly = *run.component<AcalephSwimming>("Jellyfish");
        engine::GameObject& mouth = *run.object("Jellyfish/Mouth");
        std::vector<engine::GameObject*> pieces = run.object("Food")->children();
        ASSERT_EQ(pieces.size(), 3u);

        run.finger_down(run.position("Food"));
        auto entered = run.when([&] { return jelly._AcaleCtr() != Ctr::playerCtr; }, 4);
        ASSERT_TRUE(entered) << "the jellyfish reached the food";
        double t0 = *entered;
        EXPECT_EQ(jelly._AcaleCtr(), Ctr::systemCtr);
        EXPECT_EQ(jelly._AcaleAnim(), Anim::idle);
        EXPECT_GE(run.starts_of("2_food_fly"), 1u);
        // The finger goes back behind it; the jellyfish, busy eating, does not follow it.
        const engine::Vec3 finger{-7, 3, 0};
        float away = test_support::distance(run.position("Jellyfish"), finger);
        run.finger_move(finger);
        if (!held) run.finger_up();

        // The first piece leaves after the cluster's delay (0.4 s), the others 0.2 s apart; the
        // ones still waiting at 0.5 s are drawn in front.
        ASSERT_TRUE(run.when([&] { return engine::Time::now() >= t0 + 0.55; }, 1));
        EXPECT_EQ(pieces[0]->parent(), &mouth);
        EXPECT_EQ(pieces[1]->parent(), run.object("Food"));
        EXPECT_EQ(SortingOf(*pieces[1]), 50);
        EXPECT_EQ(SortingOf(*pieces[2]), 50);
        EXPECT_NE(SortingOf(*pieces[0]), 50);

        auto eats = run.when([&] { return jelly._AcaleAnim() == Anim::eat; }, 1);
        ASSERT_TRUE(eats);
        EXPECT_NEAR(*eats - t0, 1.0, 2 * kFrame);
        auto crunch = run.when_started("2_eat_food", 1);
        ASSERT_TRUE(crunch);
        EXPECT_NEAR(*crunch - t0, 1.6, 2 * kFrame);
        auto* sparkle = run.component<engine::ParticleSystem>("Eat Sparkle");
        EXPECT_TRUE(sparkle->is_playing());
        EXPECT_LT(
            test_support::distance(sparkle->transform().position(), mouth.transform().position()),
            0.01f);
        auto happy = run.when([&] { return jelly._AcaleAnim() == Anim::happy; }, 2);
        ASSERT_TRUE(happy);
        EXPECT_NEAR(*happy - t0, 2.6, 2 * kFrame);
        EXPECT_GT(test_support::distance(run.position("Jellyfish"), finger), away - 0.1f)
            << "while it eats the jellyfish does not come after the finger";

        auto back = run.when([&] { return jelly._AcaleCtr() == Ctr::playerCtr; }, 3);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back - t0, 4.2, 2 * kFrame);
        EXPECT_EQ(jelly._AcaleAnim(), held ? Anim::swimming : Anim::idle);

        auto gone = run.when([] { return test_support::count_named("Food") == 0; }, 2);
        ASSERT_TRUE(gone);
        EXPECT_NEAR(*gone - t0, 5.2, 3 * kFrame);
        ASSERT_EQ(mouth.child_count(), 3u) << "every piece ended in the mouth";
        for (engine::GameObject* piece : mouth.children()) {
            EXPECT_LT(piece->transform().local_position().length(), 0.01f);
            EXPECT_LT(piece->transform().local_scale().x, 0.01f);
        }
        if (held) run.finger_up();
    }
}

// Another body tagged as the steered character passes through the food: it is not the
// jellyfish, so nothing is eaten.
TEST(EatWorm, ABodyWithoutAJellyfishEatsNothing) {
    nlohmann::json scene = level_test::LevelRun::Fixture("jelly_food");
    scene["objects"].push_back(
        {{"name", "Stranger"},
         {"tag", "Player"},
         {"position", {3, -1}},
         {"components",
          {{{"type", "Body"}, {"fields", {{"body_type", "Kinematic"}, {"velocity", {-3, 0}}}}},
           {{"type", "CircleCollider"}, {"fields", {{"radius", 0.3}}}}}}});
    FixtureRun run("jelly_food_stranger", scene);
    run.run_for(2);
    EXPECT_EQ(run.starts_of("2_food_fly"), 0u) << "a body without a jellyfish eats nothing";
    EXPECT_EQ(run.object("Food")->child_count(), 3u);
    EXPECT_EQ(run.h.count_logged(engine::LogKind::Error), 0u);
}
