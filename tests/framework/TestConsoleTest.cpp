/*
 * Checks the on-screen log console and the Detection helper. Adding a TestConsole writes a start
 * line, after which each Log call may add an entry to the static lists in MyDebug. Layout turns
 * those entries into placed labels and also trims the list, so calling it changes state.
 * make_console empties the shared lists first, which lets a test count entries from a known start.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/Detection.h"
#include "framework/behaviours/TestConsole.h"
#include "tests/engine/render/RecordingBackend.h"

using dinosea::Detection;
using dinosea::TestConsole;
using engine::GameObject;
using engine::Log;
using engine::testing::Harness;
using MyDebug = TestConsole::MyDebug;

namespace {

TestConsole* make_console() {
    // The lists are static and would carry entries over from an earlier test. They must be cleared
    // before the component is added, because adding it writes the start line.
    MyDebug::names.clear();
    MyDebug::messages.clear();
    return GameObject::create("console")->add_component<TestConsole>();
}

}  // namespace

TEST(TestConsole, ListsMessagesInTheColourOfTheirKind) {
    Harness h;
    TestConsole* console = make_console();
    ASSERT_EQ(MyDebug::names.size(), 1u);
    EXPECT_EQ(MyDebug::names[0], "调试测试程序");
    EXPECT_EQ(MyDebug::messages[0],
              "已启动！isLog : True; isWarning : True; isError : True; isException : True");

    Log::info("hello");
    Log::warning("careful");
    Log::error("broken");
    Log::write(engine::LogKind::Assert, "never shown");
    // From here on warnings add no entry, yet their text still reaches output, as the last check
    // shows.
    console->isWarning = false;
    Log::warning("hidden");
    // The start line and three messages; neither the assert nor the hidden warning is listed.
    ASSERT_EQ(MyDebug::names.size(), 4u);
    EXPECT_EQ(MyDebug::names[1], "<color=#000000FF>hello</color>");
    EXPECT_EQ(MyDebug::names[2], "<color=#0002FFFF>careful</color>");
    EXPECT_EQ(MyDebug::names[3], "<color=#A90404FF>broken</color>");
    EXPECT_EQ(console->output, "hidden");
}

TEST(TestConsole, KeepsTheStartLineAndDropsOneOldEntryPerPass) {
    Harness h;
    make_console();
    for (int i = 0; i < 30; ++i) Log::info("m" + std::to_string(i));
    // Logging alone does not trim to 30, so the start line and 30 messages are all still there.
    ASSERT_EQ(MyDebug::names.size(), 31u);
    auto* debug = GameObject::find("console")->get_component<MyDebug>();
    debug->Layout(1080);
    EXPECT_EQ(MyDebug::names.size(), 30u);
    EXPECT_EQ(MyDebug::names[0], "调试测试程序");
    // The "<" of the closing tag follows the text, so "m1<" cannot match m10 to m19.
    EXPECT_NE(MyDebug::names[1].find("m1<"), std::string::npos) << "m0 went first";
    // At 30 entries the list is no longer too long, so a second pass drops nothing.
    debug->Layout(1080);
    EXPECT_EQ(MyDebug::names.size(), 30u);

    // No Layout runs during the flood, so the hard cap alone has to limit the list.
    for (int i = 0; i < 2000; ++i) Log::info("flood");
    EXPECT_LE(MyDebug::names.size(), MyDebug::kHardCap);
}

TEST(TestConsole, LabelsScaleWithTheScreenWidth) {
    Harness h;
    make_console();
    auto* debug = GameObject::find("console")->get_component<MyDebug>();
    // Each case holds screen width, label width and font size. A 480 screen gets the same labels
    // as a 1080 one, while 1440 doubles them.
    const std::tuple<int, float, int> cases[] = {{1080, 600, 10}, {1440, 1200, 20}, {480, 600, 10}};
    for (auto [width, label_width, font] : cases) {
        auto lines = debug->Layout(width);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].width, label_width) << width;
        EXPECT_EQ(lines[0].font_size, font) << width;
        EXPECT_EQ(lines[0].y, 50);
    }
}

TEST(TestConsole, DrawsItsListClippedToTheUpperLeftWithMeasuredLineHeights) {
    Harness h;
    make_console();
    Log::info("a line long enough to wrap onto a second line");
    auto* debug = GameObject::find("console")->get_component<MyDebug>();
    // Stands in for real text measuring: the logged text has 45 characters even without its colour
    // tags, so its label becomes 30 high.
    auto lines = debug->Layout(
        1080, [](const std::string& text, int, float) { return text.size() > 40 ? 30.0f : 15.0f; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].y, lines[0].y + lines[0].height);
    EXPECT_EQ(lines[1].height, 30.0f);

    auto& render = h.engine().service<engine::RenderSystem>();
    auto backend = std::make_unique<RecordingBackend>();
    backend->set_screen_size({1000, 800});
    // Ownership moves to the render system on the next line, so this plain pointer is kept for
    // reading the recording and is valid only while that system holds the backend.
    RecordingBackend* recorded = backend.get();
    render.set_backend(std::move(backend));
    h.step();
    ASSERT_FALSE(recorded->clips.empty());
    ASSERT_TRUE(recorded->clips.front().has_value());
    const engine::ScreenRect& view = *recorded->clips.front();
    EXPECT_EQ(view.x, 0);
    // The screen is 800 high and y counts upwards, so 400 with a height of 400 is the upper half.
    EXPECT_EQ(view.y, 400);
    EXPECT_EQ(view.width, 800);
    EXPECT_EQ(view.height, 400);
}

TEST(Detection, AdapterPlacesButtonsByKindAndTheHooksDoNothing) {
    Harness h;
    auto* button = GameObject::create("button");
    button->transform().set_local_position({1, 2, 3});
    Detection::DetectionDeviceModel(button, Detection::DeviceType::Home);
    bool ran = false;
    // The overload that takes a callback does not call it, just as the one above leaves the button
    // where it was.
    Detection::DetectionDeviceModel([&] { ran = true; });
    EXPECT_EQ(button->transform().local_position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FALSE(ran);
    Detection::Adapter(button, Detection::DeviceType::AdClose);
    // Only x is replaced; y and z keep the values set at the start.
    EXPECT_EQ(button->transform().local_position(), (engine::Vec3{-432.3f, 2, 3}));
    Detection::Adapter(button, Detection::DeviceType::None);
    // None moves nothing, so x still has the value from the AdClose call and does not return to 1.
    EXPECT_EQ(button->transform().local_position().x, -432.3f);
}
