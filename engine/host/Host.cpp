/*
 * Connects the game to the operating system: opens web links, requests the end of the run, logs
 * native calls and passes native text to registered handlers. Links and native calls are also kept
 * in lists that callers can read back. Text from the native side enters through the C function at
 * the end, which finds the Host through the current engine.
 */
#include "engine/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Without "://" the result is empty, which matches no accepted scheme.
std::string lower_scheme(const std::string& url) {
    auto colon = url.find("://");
    std::string scheme = url.substr(0, colon == std::string::npos ? 0 : colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

}  // namespace

bool is_openable_link(const std::string& url) {
    std::string scheme = lower_scheme(url);
    if (scheme != "http" && scheme != "https") return false;
    std::string rest = url.substr(scheme.size() + 3);
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

Host::Host(Engine& engine) : engine_(engine) {}

bool Host::open_url(const std::string& url) {
    if (!is_openable_link(url)) {
        Log::warning("Refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    // Recorded ahead of the headless check and the SDL call, so the list includes links that SDL
    // then fails to open, but not refused ones.
    opened_urls_.push_back(url);
    if (engine_.config().headless) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("Could not open \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void Host::quit() {
    engine_.request_quit();
}

void Host::call_native(const std::string& method) {
    native_calls_.push_back(method);
    Log::info("Native call \"" + method + "\" (no native side on this platform)");
}

void Host::deliver_native_text(const std::string& text) {
    // Iterates over a copy because a handler may register another, which could reallocate the
    // vector. The new one hears the next text.
    auto handlers = text_handlers_;
    for (auto& h : handlers) h(text);
}

}  // namespace engine

extern "C" void dinosea_host_text(const char* text) {
    // A null pointer is delivered as empty text, since a std::string must not be built from null.
    if (auto* engine = engine::Engine::current_or_null())
        engine->service<engine::Host>().deliver_native_text(text ? text : "");
}
