/*
 * Filters log messages by severity, echoes them to stderr and hands them to subscribers. The
 * level, the echo flag and the subscriber list live in one shared state object, which the static
 * methods reach through a single accessor. The info, warning and error calls go through write,
 * which tests the level before doing either kind of output.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct Subscriber {
    Log::Token token;
    Log::Handler handler;
};

struct LogState {
    std::vector<Subscriber> subscribers;
    // Only ever counts up, so a token that was unsubscribed is not handed out again to a later
    // subscriber.
    Log::Token next_token = 1;
    bool echo = true;
    LogLevel level = LogLevel::Info;
};

// Asserts and exceptions fall to the default and rank as errors. No kind maps to Off, which is why
// a level of Off lets nothing through.
LogLevel level_of(LogKind kind) {
    switch (kind) {
        case LogKind::Log:
            return LogLevel::Info;
        case LogKind::Warning:
            return LogLevel::Warning;
        default:
            return LogLevel::Error;
    }
}

LogState& state() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static LogState s;
    return s;
}

}  // namespace

const char* to_string(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Log:
            return "info";
        case LogKind::Exception:
            return "exception";
    }
    return "info";
}

void Log::info(const std::string& text) {
    write(LogKind::Log, text);
}
void Log::warning(const std::string& text) {
    write(LogKind::Warning, text);
}
void Log::error(const std::string& text) {
    write(LogKind::Error, text);
}

void Log::write(LogKind kind, const std::string& text, const std::string& stack) {
    LogState& s = state();
    if (!shows(kind)) return;
    // The stack is not echoed; only subscribers receive it, and they do so even when the echo is
    // off.
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", to_string(kind), text.c_str());
    LogMessage msg{text, stack, kind};
    // Snapshot so handlers may subscribe or unsubscribe while being called.
    std::vector<Subscriber> snapshot = s.subscribers;
    for (const Subscriber& sub : snapshot) {
        // The live list is searched again before each call, so a handler removed by an earlier one
        // during this same message is not called.
        bool still_there = false;
        for (const Subscriber& live : s.subscribers) still_there |= live.token == sub.token;
        if (still_there) sub.handler(msg);
    }
}

Log::Token Log::subscribe(Handler handler) {
    LogState& s = state();
    Token t = s.next_token++;
    s.subscribers.push_back({t, std::move(handler)});
    return t;
}

void Log::unsubscribe(Token token) {
    auto& subs = state().subscribers;
    std::erase_if(subs, [token](const Subscriber& s) { return s.token == token; });
}

void Log::set_echo(bool echo) {
    state().echo = echo;
}
bool Log::echo() {
    return state().echo;
}

void Log::set_level(LogLevel level) {
    state().level = level;
}
LogLevel Log::level() {
    return state().level;
}
bool Log::shows(LogKind kind) {
    return level_of(kind) >= state().level;
}

// The match is exact and case-sensitive; on failure `out` keeps its old value, so a caller can
// preset a default.
bool parse_log_level(const std::string& text, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {{"info", LogLevel::Info},
                                                             {"warning", LogLevel::Warning},
                                                             {"error", LogLevel::Error},
                                                             {"off", LogLevel::Off}};
    for (const auto& [name, level] : names)
        if (text == name) {
            out = level;
            return true;
        }
    return false;
}

}  // namespace engine
