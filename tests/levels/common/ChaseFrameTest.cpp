#include <gtest/gtest.h>

#include "levels/common/ChaseShake.h"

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
