/*
 * Collects log messages in two parallel static lists and draws them as a scrolling on-screen list.
 * on_create subscribes a callback to the engine log; HandleLog picks a colour tag by message kind
 * and passes the tagged text to MyDebug::Add. The MyDebug component, added to the same object,
 * draws the entries in on_overlay_gui at positions worked out by Layout. names[i] and messages[i]
 * belong together, so both lists must be added to and trimmed in step.
 */
#include "framework/behaviours/TestConsole.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderSystem.h"

namespace dinosea {

// Layout trims towards this count by one entry per pass, so a burst of messages can exceed it for
// a while; kHardCap bounds the lists meanwhile.
int TestConsole::messagesNum = 30;
std::vector<std::string> TestConsole::MyDebug::messages;
std::vector<std::string> TestConsole::MyDebug::names;
bool TestConsole::MyDebug::isShow = false;

namespace {
const char* word(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void TestConsole::on_create() {
    // The callback checks a Ref instead of using a bare `this`, so a message that arrives when the
    // component is gone is dropped.
    engine::Ref<TestConsole> self(this);
    token_ = engine::Log::subscribe([self](const engine::LogMessage& m) {
        if (TestConsole* c = self.get()) c->HandleLog(m.text, m.stack, m.kind);
    });
    game_object().add_component<MyDebug>();
    MyDebug::Add("调试测试程序", std::string("已启动！") + "isLog : " + word(isLog) +
                                     "; isWarning : " + word(isWarning) + "; isError : " +
                                     word(isError) + "; isException : " + word(isException));
}

void TestConsole::on_destroy() {
    // Zero stands for "not subscribed"; resetting the token keeps a second call from unsubscribing
    // again.
    if (token_) engine::Log::unsubscribe(token_);
    token_ = 0;
}

void TestConsole::HandleLog(const std::string& logString, const std::string& stackTrace,
                            engine::LogKind type) {
    output = logString;
    stack = stackTrace;
    const char* tag = nullptr;
    switch (type) {
        case engine::LogKind::Error:
            tag = isError ? "<color=#A90404FF>" : nullptr;
            break;
        case engine::LogKind::Assert:
            tag = nullptr;
            break;
        case engine::LogKind::Warning:
            tag = isWarning ? "<color=#0002FFFF>" : nullptr;
            break;
        case engine::LogKind::Log:
            tag = isLog ? "<color=#000000FF>" : nullptr;
            break;
        case engine::LogKind::Exception:
            tag = isException ? "<color=#A90404FF>" : nullptr;
            break;
    }
    // No tag means the kind is switched off, or is an assert, which has no switch. Such a message
    // still leaves its plain text in output and stack.
    if (!tag) return;
    output = tag + logString + "</color>";
    stack = tag + stackTrace + "</color>";
    MyDebug::Add(output, stack);
}

void TestConsole::MyDebug::Add(const std::string& name, const std::string& message) {
    // The start-up entry stays first; the oldest after it goes first.
    if (names.size() >= kHardCap && names.size() > 1) {
        names.erase(names.begin() + 1);
        messages.erase(messages.begin() + 1);
    }
    names.push_back(name);
    messages.push_back(message);
}

std::vector<TestConsole::MyDebug::Line> TestConsole::MyDebug::Layout(int screen_width,
                                                                     const Measure& measure) {
    // With 33 entries and a limit of 30, three passes are needed to get down to 30.
    if (names.size() > static_cast<std::size_t>(messagesNum) && names.size() > 1) {
        names.erase(names.begin() + 1);
        messages.erase(messages.begin() + 1);
    }
    // Below 720 pixels the scale would be 0 and the console invisible.
    int k = std::max(1, screen_width / 720);
    std::vector<Line> lines;
    float y = 50;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Line line;
        line.text = " <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i];
        line.y = y;
        // k is a whole number: a 1440 pixel screen gives 2, so text wraps at 1200 in size 20,
        // while 1079 pixels still give 1.
        line.width = static_cast<float>(k * 600);
        line.font_size = k * 10;
        line.height = measure ? measure(line.text, line.font_size, line.width)
                              : static_cast<float>(line.font_size) * 1.5f;
        y += line.height;
        lines.push_back(std::move(line));
    }
    return lines;
}

void TestConsole::MyDebug::on_create() {
    engine::Engine::current().service<engine::RenderSystem>();
}

void TestConsole::MyDebug::on_overlay_gui() {
    auto& render = engine::Engine::current().service<engine::RenderSystem>();
    engine::Gui& gui = render.gui();
    auto width = static_cast<float>(render.screen_size().width);
    auto height = static_cast<float>(render.screen_size().height);
    // A negative limit counts as 0 here; cast straight to an unsigned size it would become huge.
    std::size_t shown = std::min(static_cast<std::size_t>(std::max(messagesNum, 0)), names.size());
    // The height is reserved by count, not measured: 10 entries give 10 * 250 + 300 = 2800.
    engine::Vec2 content{0.8f * width, static_cast<float>(shown) * 250 + 300};
    // The upper-left part of the screen; the GUI's origin is at the bottom left.
    gui.begin_scroll_view({0, 0.5f * height, 0.8f * width, 0.5f * height}, content, ScrollPos);
    auto lines =
        Layout(render.screen_size().width, [&gui](const std::string& text, int size, float wrap) {
            return gui.measure(text, size, wrap).y;
        });
    // Layout counts y down from the top, so it is flipped here: in a content height of 2800, a
    // line at y 50 and 15 high gets its bottom edge at 2735.
    for (const Line& line : lines)
        gui.label({0, content.y - line.y - line.height, line.width, line.height}, line.text,
                  line.font_size);
    gui.end_scroll_view();
}

ENGINE_COMPONENT(TestConsole) {
    t.field("isError", &TestConsole::isError);
    t.field("isLog", &TestConsole::isLog);
    t.field("isWarning", &TestConsole::isWarning);
    t.field("isException", &TestConsole::isException);
}

ENGINE_COMPONENT_NAMED(TestConsole::MyDebug, "MyDebug", MyDebug) {}

}  // namespace dinosea
