#include <gtest/gtest.h>

#include "sandbox/support/TankRun.h"

using namespace tank_test;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using State = ItemCtr::DragType;

namespace {

// Strip slots in the aquarium's item bar.
namespace tab {
constexpr int coral = 0, tiddler = 2, lunker = 3, food = 4;
}
namespace coral {
constexpr int anemone = 4;  // eats fish meat and shrimp
}
namespace tiddler {
constexpr int clownfish = 0;   // worms, grains
constexpr int pufferfish = 4;  // shrimp, urchins
constexpr int damselfish = 8;  // grains
}  // namespace tiddler
namespace lunker {
constexpr int shark = 0, dolphin = 2;  // both eat drumsticks
}
namespace food {
constexpr int drumstick = 0, seaweed = 2, shrimp = 3, grains = 9, salad = 10;  // salad: grass first
}

Vec2 xy(const GameObject& g) {
    auto p = g.transform().position();
    return {p.x, p.y};
}

ItemCtr& ctr(GameObject& g) {
    return *g.get_component<ItemCtr>();
}

// Drops food from the food strip where `where` says, following it while the finger is down.
Ref<GameObject> drop_food(TankRun& run, int slot, const std::function<Vec2()>& where) {
    run.tab(tab::food);
    // Held long enough for the food to catch up with the finger.
    return run.place(slot, where(), 40, where);
}

}  // namespace

struct Call {
    const char* what;
    int fish, food;
    Vec2 offset;  // of the food from the fish when it is let go
    bool called;
};
void PrintTo(const Call& c, std::ostream* os) {
    *os << c.what;
}

class FoodCall : public ::testing::TestWithParam<Call> {};

// Released food calls the small fish near it that like its first kind; they turn to it, swim
// up and nibble it away.
TEST_P(FoodCall, NearbyFishThatLikeTheFoodComeAndEatIt) {
    const Call& c = GetParam();
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(tab::tiddler);
    Ref<GameObject> fish = run.place(c.fish, {0, 2});
    ASSERT_TRUE(fish);
    run.run_for(0.5f);
    ItemCtr& eater = ctr(*fish);
    ASSERT_TRUE(eater.isSwimming);

    Ref<GameObject> meal = drop_food(run, c.food, [&] { return xy(*fish) + c.offset; });
    ASSERT_TRUE(meal);
    EXPECT_EQ(eater.isMoveTargetEat, c.called);
    if (!c.called) {
        EXPECT_TRUE(eater.isSwimming);
        run.run_for(1);
        EXPECT_TRUE(meal) << "nobody took it";
        EXPECT_EQ(run.starts_of("6_eat_party"), 0u);
        return;
    }
    EXPECT_EQ(eater.targetTrans.get(), meal.get());
    EXPECT_FALSE(eater.isSwimming) << "out of its swimming cycle while it goes for the food";
    EXPECT_EQ(fish->transform().local_scale().x<0, c.offset.x> 0) << "it faces the food";
    ASSERT_TRUE(run.run_until([&] { return run.starts_of("6_eat_party") > 0; }, 3)) << "a bite";
    EXPECT_TRUE(run.run_until([&] { return !meal; }, 4.5f)) << "the food is eaten up";
    EXPECT_TRUE(eater.isSwimming) << "back to swimming";
}

INSTANTIATE_TEST_SUITE_P(
    FishEating, FoodCall,
    ::testing::Values(
        Call{"GrainsFourAwayToTheRight", tiddler::clownfish, food::grains, {3.2f, 2.4f}, true},
        Call{"GrainsToTheLeft", tiddler::clownfish, food::grains, {-2, 1}, true},
        Call{"GrainsSixAway", tiddler::clownfish, food::grains, {6, 0}, false},
        Call{"ShrimpForAPufferfish", tiddler::pufferfish, food::shrimp, {1.5f, 1}, true},
        Call{"SaladIsGrassFirst", tiddler::pufferfish, food::salad, {1.5f, 1}, false},
        Call{"SeaweedNotForDamsels", tiddler::damselfish, food::seaweed, {1.5f, 1}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FishEating, ThreeFishShareOneFoodThatGoesTwoSecondsAfterTheFirstBite) {
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(tab::tiddler);
    std::vector<Ref<GameObject>> school;
    for (int i = 0; i < 3; ++i) school.emplace_back(run.place(tiddler::clownfish, {0, 2}));
    auto middle = [&] {
        Vec2 sum{};
        for (auto& f : school) sum = sum + xy(*f);
        return sum / 3.0f + Vec2{0, 1};
    };
    Ref<GameObject> meal = drop_food(run, food::grains, middle);
    ASSERT_TRUE(meal);
    for (auto& f : school) {
        ASSERT_TRUE(f);
        EXPECT_LE(Vec2::distance(xy(*f), xy(*meal)), 5.0f);
        EXPECT_TRUE(ctr(*f).isMoveTargetEat) << "every fish in reach answers";
    }
    // Steps until `done`, noting which fish have taken a bite (their eat animation).
    std::vector<bool> bit(school.size(), false);
    auto watch = [&](const std::function<bool()>& done, float seconds) {
        return run.run_until(
            [&] {
                for (std::size_t i = 0; i < school.size(); ++i) {
                    auto* anim = school[i] ? ctr(*school[i]).m_skeletAnim.get() : nullptr;
                    bit[i] = bit[i] || (anim && anim->current_animation(0) == "chi");
                }
                return done();
            },
            seconds);
    };
    ASSERT_TRUE(watch([&] { return run.starts_of("6_eat_party") > 0; }, 3));
    const double firstBite = engine::Time::now();
    GameObject* look = ctr(*meal).m_childTrans.get();
    watch([] { return false; }, 1.9f);
    EXPECT_EQ(ctr(*meal)._DragType(), State::onPlane) << "still being nibbled";
    EXPECT_GT(look->transform().local_scale().x, 0.0f);
    ASSERT_TRUE(watch([&] { return ctr(*meal)._DragType() == State::destroy; }, 0.3f));
    EXPECT_NEAR(engine::Time::now() - firstBite, 2.0, 0.05);
    EXPECT_NEAR(look->transform().local_scale().x, 0.0f, 1e-3) << "nibbled away";
    EXPECT_TRUE(watch([&] { return !meal; }, 2.1f));
    EXPECT_EQ(bit, std::vector<bool>(school.size(), true)) << "each fish had a bite";
}

namespace {

// When things happened, in seconds since the meal began.
struct MealTimes {
    double swallowSound = -1;  // "6_eat_meat"
    double circleSound = -1;   // "6_dol_circle"
    double foodGone = -1;
    double mouthFree = -1;  // the eater may eat again
};

// Waits for the eater's meal to begin, then notes when its steps come.
MealTimes time_meal(TankRun& run, ItemCtr& eater, Ref<GameObject> meal) {
    MealTimes m;
    const auto swallows = run.starts_of("6_eat_meat");
    EXPECT_TRUE(run.run_until([&] { return eater.isEatFood; }, 1)) << "the meal begins";
    const double start = engine::Time::now();
    EXPECT_TRUE(meal && ctr(*meal)._DragType() == State::destroy) << "the food leaves the tank";
    for (double t = 0; t < 5; t = engine::Time::now() - start) {
        if (m.swallowSound < 0 && run.starts_of("6_eat_meat") > swallows) m.swallowSound = t;
        if (m.circleSound < 0 && run.starts_of("6_dol_circle") > 0) m.circleSound = t;
        if (m.foodGone < 0 && !meal) m.foodGone = t;
        if (m.mouthFree < 0 && !eater.isEatFood) m.mouthFree = t;
        run.step();
    }
    return m;
}

}  // namespace

struct CoralMeal {
    const char* what;
    float dx;        // of the food from the coral's middle
    double swallow;  // seconds from the start of the meal to the swallow
};
void PrintTo(const CoralMeal& c, std::ostream* os) {
    *os << c.what;
}

class CoralMouth : public ::testing::TestWithParam<CoralMeal> {};

// A coral stays rooted while the food comes to its mouth; the farther from its middle the food
// fell in, the longer the swallow, at most 2 s.
TEST_P(CoralMouth, FoodFallingIntoItIsSwallowed) {
    const CoralMeal& c = GetParam();
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(tab::coral);
    Ref<GameObject> anemone = run.place(coral::anemone, {0, -4});
    run.run_for(1.5f);
    ASSERT_TRUE(anemone);
    ItemCtr& eater = ctr(*anemone);
    ASSERT_EQ(eater._DragType(), State::onPlane);
    const Vec2 rooted = xy(*anemone);
    const Vec2 mouth = xy(*eater.m_mouseTrans);

    Ref<GameObject> meal = drop_food(run, food::shrimp, [&] { return mouth + Vec2{c.dx, 0.1f}; });
    ASSERT_TRUE(meal);
    MealTimes m = time_meal(run, eater, meal);
    EXPECT_NEAR(m.swallowSound, c.swallow, 0.05);
    EXPECT_NEAR(m.foodGone, 2.0, 0.05);
    EXPECT_NEAR(m.mouthFree, c.swallow + eater.happyTime + 0.5, 0.05);
    EXPECT_LT(m.circleSound, 0);
    EXPECT_EQ(xy(*anemone), rooted);
}

INSTANTIATE_TEST_SUITE_P(FishEating, CoralMouth,
                         ::testing::Values(CoralMeal{"RightInTheMiddle", 0, 0},
                                           CoralMeal{"NearTheMiddle", 0.15f, 1.5},
                                           CoralMeal{"OffToTheSide", 0.3f, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

struct BigFishMeal {
    const char* what;
    int slot;
    bool circles;  // the dolphins' slots sound their circle
};
void PrintTo(const BigFishMeal& c, std::ostream* os) {
    *os << c.what;
}

class BigFishMouth : public ::testing::TestWithParam<BigFishMeal> {};

TEST_P(BigFishMouth, FoodHeldToItsMouthIsSwallowed) {
    const BigFishMeal& c = GetParam();
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(tab::lunker);
    Ref<GameObject> fish = run.place(c.slot, {0, 1});
    run.run_for(0.5f);
    ASSERT_TRUE(fish);
    ItemCtr& eater = ctr(*fish);
    ASSERT_EQ(eater._DragType(), State::onPlane);

    Ref<GameObject> meal = drop_food(run, food::drumstick, [&] { return xy(*eater.m_mouseTrans); });
    ASSERT_TRUE(meal);
    MealTimes m = time_meal(run, eater, meal);
    EXPECT_GE(m.swallowSound, 0);
    EXPECT_LE(m.swallowSound, 2.0);
    EXPECT_NEAR(m.foodGone, 2.0, 0.05);
    EXPECT_NEAR(m.mouthFree, m.swallowSound + eater.happyTime + 0.5, 0.05);
    if (c.circles)
        EXPECT_NEAR(m.circleSound, 1.0, 0.05);
    else
        EXPECT_LT(m.circleSound, 0);
    EXPECT_TRUE(eater.isSwimming) << "swims on after the meal";
}

INSTANTIATE_TEST_SUITE_P(FishEating, BigFishMouth,
                         ::testing::Values(BigFishMeal{"Shark", lunker::shark, false},
                                           BigFishMeal{"Dolphin", lunker::dolphin, true}),
                         [](const auto& info) { return std::string(info.param.what); });
