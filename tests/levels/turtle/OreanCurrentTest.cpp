/*
 * Steers a turtle along y = 0 through a current and checks on which legs it is carried. A leg ends
 * as soon as the current takes the turtle, or after 4 s if it does not; then the test waits for
 * the ride to finish and for control to be back with the player before the next leg starts.
 */
#include <gtest/gtest.h>

#include "characters/SeaTurtleCtr.h"
#include "levels/turtle/OreanCurrent.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::json;
using level_test::LevelPlay;
using State = dinosea::SeaTurtleCtr::seaTurtleState;

namespace {

// One swim of the turtle towards `goal`, and whether the current should have taken it on it.
struct Leg {
    float goal_x;
    bool rides;
};

}  // namespace

// The fixture's current runs left to right through three points, from x = -3 to x = 3.
TEST(OreanCurrent, TakesOnlyATurtleWithAPointAheadAndStaysUsableAfterARefusal) {
    struct Case {
        const char* what;
        float start_x;
        std::vector<Leg> legs;
    };
    const Case cases[] = {
        {"swum into from the start", -8, {{8.4f, true}}},
        {"swum into past its last point, then from the start", 8, {{-8.4f, false}, {8.4f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPlay run;
        json scene = LevelPlay::Fixture("current");
        // This moves the fixture's first object, so the turtle has to stay first in its list.
        scene["objects"][0]["position"] = {c.start_x, 0, 0};
        ASSERT_TRUE(run.load_scene(scene));
        auto* current = run.component<dinosea::OreanCurrent>("Current");
        auto* turtle = run.component<dinosea::SeaTurtleCtr>("Turtle");
        std::size_t rides = 0;
        for (const Leg& leg : c.legs) {
            bool took_control = false;
            run.steer_until("Turtle", {leg.goal_x, 0, 0}, 4, [&] {
                // The state is noted on every frame, so even a brief loss of control during a
                // refused leg is caught.
                took_control = took_control || turtle->_SeaTurtleState() != State::playerStr;
                return current->isEnter;
            });
            if (leg.rides) ++rides;
            EXPECT_EQ(current->isEnter, leg.rides);
            EXPECT_EQ(took_control, leg.rides);
            // After a refused leg the flag is already down and this wait has nothing to wait for.
            ASSERT_TRUE(run.run_until([&] { return !current->isEnter; }, 4));
            EXPECT_EQ(turtle->_SeaTurtleState(), State::playerStr) << "handed back";
        }
        // The clip count covers the whole run: in the second case the refused leg adds nothing, so
        // one start is expected after both legs.
        EXPECT_EQ(run.starts_of("1_flashwave_out"), rides) << "each ride ends once";
        EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    }
}
