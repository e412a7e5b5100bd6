/*
 * Loads a scene of widgets from data and drives it by touch alone, through input, UI root and
 * listeners. It first taps a button and a list row, then drags from that row to scroll the list,
 * and counts clicks throughout.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiRoot.h"

namespace {

using engine::GameObject;

// The sample screen of widgets (tests/engine/ui/data) loads and answers: a button,
// and rows in a list that scrolls.
TEST(UiSampleScene, ItsButtonClicksAndItsListScrolls) {
    engine::testing::Harness::Options options;
    // The assets folder must be set before the harness is built, as the harness receives it in its
    // constructor.
    options.assets_dir = engine::source_assets_dir().parent_path() / "tests/engine/ui/data";
    engine::testing::Harness h(options);
    ASSERT_TRUE(h.load_scene("ui-sample"));
    h.step();
    engine::UiRoot* root = engine::UiRoot::find();
    ASSERT_NE(root, nullptr);
    auto* chinese = GameObject::find("UI/Title/Chinese")->get_component<engine::LabelWidget>();
    EXPECT_EQ(chinese->text, "选择关卡");

    GameObject* play = GameObject::find("UI/Play");
    GameObject* row = GameObject::find("UI/Levels/Content/Row 1");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(row, nullptr);
    int plays = 0, rows = 0;
    engine::TapListener::get(*play).on_click += [&](GameObject&) { ++plays; };
    engine::TapListener::get(*row).on_click += [&](GameObject&) { ++rows; };

    auto& input = h.engine().service<engine::Input>();
    // Finds an object's origin on the screen at the time of the call, so a row that has moved is
    // still hit.
    auto at = [&](GameObject* g) {
        engine::Vec3 p = root->to_ui(*g).apply({0, 0, 0});
        return root->ui_to_screen({p.x, p.y});
    };
    for (GameObject* g : {play, row}) {
        input.inject_touch_down(0, at(g));
        h.step();
        input.inject_touch_up(0, at(g));
        h.step();
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(rows, 1);

    auto* list = GameObject::find("UI/Levels")->get_component<engine::ScrollArea>();
    engine::Vec2 finger = at(row);
    input.inject_touch_down(0, finger);
    h.step();
    // Five moves of 20 pixels drag the finger 100 pixels up the screen, one frame each.
    for (int i = 0; i < 5; ++i) {
        finger.y += 20;
        input.inject_touch_move(0, finger);
        h.step();
    }
    input.inject_touch_up(0, finger);
    // The offset is read 60 frames after release and must then lie within the list's range.
    h.step(60);
    EXPECT_GT(list->offset().y, 0);
    EXPECT_LE(list->offset().y, list->max_offset().y);
    // The drag began on the row, yet its release must not count as a second click.
    EXPECT_EQ(rows, 1);
}

}  // namespace
