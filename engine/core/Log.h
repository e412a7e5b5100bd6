#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogKind { Error, Assert, Warning, Log, Exception };

// The least severe kind of message that is kept: info (LogKind::Log), warnings, or errors
// (errors, asserts and exceptions); Off keeps nothing.
enum class LogLevel { Info, Warning, Error, Off };

struct LogMessage {
    std::string text;
    std::string stack;
    LogKind kind = LogKind::Log;
};

// The engine log. Messages go to stderr (unless muted) and to every subscriber, in order.
class Log {
  public:
    using Handler = std::function<void(const LogMessage&)>;
    using Token = std::uint64_t;

    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    static void write(LogKind kind, const std::string& text, const std::string& stack = {});

    // Subscribers are called for every message; a handler added while a message is being
    // delivered first hears the next one.
    static Token subscribe(Handler handler);
    static void unsubscribe(Token token);

    // Turns the echo to stderr off or on (tests keep their output short).
    static void set_echo(bool echo);
    static bool echo();

    // Messages below the level are dropped, neither echoed nor delivered, so code that logs
    // every step can be quietened. Info by default.
    static void set_level(LogLevel level);
    static LogLevel level();
    static bool shows(LogKind kind);
};

const char* to_string(LogKind kind);
// "info", "warning", "error" or "off"; false for anything else.
bool parse_log_level(const std::string& text, LogLevel& out);

}  // namespace engine
