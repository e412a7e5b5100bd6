#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// The operating system around the game: links, quitting and the native side of the platform.
// Headless runs record what they would have done instead of doing it.
class Host : public Service {
  public:
    using TextHandler = std::function<void(const std::string&)>;

    explicit Host(Engine& engine);
    static Host& instance() { return Engine::current().service<Host>(); }

    // Opens an http or https link in the system's browser or store app. Any other scheme, or a
    // link with spaces or control characters, is refused with a warning; false then.
    bool open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    // Ends the run after this frame (quit notifications first).
    void quit();

    // Calls a method without arguments on the platform's native side. Desktop builds have no
    // native side and only log the call.
    void call_native(const std::string& method);
    const std::vector<std::string>& native_calls() const { return native_calls_; }

    // Where the native side delivers text; every handler hears it.
    void on_native_text(TextHandler handler) { text_handlers_.push_back(std::move(handler)); }
    void deliver_native_text(const std::string& text);

  private:
    Engine& engine_;
    std::vector<std::string> opened_urls_;
    std::vector<std::string> native_calls_;
    std::vector<TextHandler> text_handlers_;
};

// Whether `url` is an http or https link that is safe to hand to the system.
bool is_openable_link(const std::string& url);

}  // namespace engine

// The entry point the native side calls with text (a no-op without a running engine).
extern "C" void dinosea_host_text(const char* text);
