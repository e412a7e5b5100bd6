/*
 * Checks that an object keeps its given name and that three frames can be stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

TEST(Smoke, MakesAnObject) {
    engine::testing::Harness h;
    auto* g = engine::GameObject::create("a");
    EXPECT_EQ(g->name(), "a");
    h.step(3);
}
