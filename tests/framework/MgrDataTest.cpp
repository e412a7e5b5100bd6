#include <gtest/gtest.h>

#include <cmath>

#include "framework/managers/MgrData.h"

using dinosea::MgrData;

TEST(MgrData, HeadingFromOnePointToAnother) {
    struct Case {
        engine::Vec3 from, to;
        float expected;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 0}, 90},   {{-1, 0, 0}, {0, 0, 0}, 180},
        {{1, -1, 0}, {0, 0, 0}, -45}, {{1, 0, 5}, {0, 0, -3}, 0},
        {{3, 4, 0}, {3, 2, 9}, 90},   {{-1, -1e-7f, 0}, {0, 0, 0}, -180},
        {{2, 2, 0}, {2, 2, 7}, 0},  // the same place: no heading, faces right
    };
    for (const Case& c : cases) {
        float a = MgrData::Anglez(c.from, c.to);
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.expected, 1e-3f) << c.from.x << "," << c.from.y;
    }
}

TEST(MgrData, MirroringKeepsSpritesUpright) {
    struct Case {
        float angle, scale, expected;
    };
    const Case cases[] = {{180, 0.8f, -0.8f}, {30, -0.8f, 0.8f}, {90, -0.8f, -0.8f},
                          {0, -0.8f, -0.8f},  {100, 0.8f, 0.8f}, {101, 0.8f, -0.8f},
                          {260, 0.8f, 0.8f},  {281, -1, 1},      {80, -1, -1},
                          {359.9f, -1, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MgrData::OverTurnDir(c.angle, c.scale), c.expected)
            << c.angle << " " << c.scale;
}
