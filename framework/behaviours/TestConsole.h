#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace dinosea {

// An optional on-screen log console: placed on a scene object, it lists every log message in
// the colour of its kind over the upper-left part of the screen.
class TestConsole : public engine::Component {
  public:
    std::string output;
    std::string stack;
    bool isError = true;
    bool isLog = true;
    bool isWarning = true;
    bool isException = true;
    static int messagesNum;

    // Draws the list; the entries belong to the process and outlive the console's scene.
    class MyDebug : public engine::Component {
      public:
        engine::Vec2 ScrollPos;
        static std::vector<std::string> messages;
        static std::vector<std::string> names;
        static bool isShow;
        // The lists never grow past this, however fast messages come.
        static constexpr std::size_t kHardCap = 500;

        static void Add(const std::string& name, const std::string& message);

        struct Line {
            std::string text;
            float y, width, height;
            int font_size;
        };
        // Height of `text` wrapped to `width` at `font_size`.
        using Measure = std::function<float(const std::string& text, int font_size, float width)>;
        // One drawing pass: trims one entry past messagesNum, then lays out every entry from
        // the top of the list down (y grows downwards). Without `measure` heights are estimated.
        std::vector<Line> Layout(int screen_width, const Measure& measure = {});
        void on_create() override;
        void on_overlay_gui() override;
    };

    void HandleLog(const std::string& logString, const std::string& stackTrace,
                   engine::LogKind type);

    void on_create() override;
    void on_destroy() override;

  private:
    engine::Log::Token token_ = 0;
};

}  // namespace dinosea
