#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "support/DemoScene.h"

namespace {

// The benchmarks and screenshots draw the demo scene from the tests' data folder: every
// sprite, skeleton and shape it names must be there, or they measure placeholders.
TEST(DemoScene, LoadsWithEverythingItNames) {
    engine::testing::Harness h(test_support::demo_options());
    ASSERT_TRUE(h.load_scene("demo"));
    h.step(3);
    EXPECT_NE(engine::GameObject::find("Dancing Dino"), nullptr);
    for (const auto& m : h.log()) EXPECT_EQ(m.kind, engine::LogKind::Log) << m.text;
}

}  // namespace
