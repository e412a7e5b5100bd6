#include <gtest/gtest.h>

#include "levels/common/ClearnFishFollow.h"

TEST(ClearnFishFollow, AimsItsFollowSpeedByTheDistanceToThePointItFollows) {
    struct Case {
        float distance;
        float speed;
    };
    // Exactly 0.5 and exactly 2 fall between the bands and aim at a stop.
    const Case cases[] = {{0.4f, 0}, {0.5f, 0}, {1.9f, 3}, {2, 0}, {2.1f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(dinosea::ClearnFishFollow::AimSpeed(c.distance), c.speed);
    }
}
