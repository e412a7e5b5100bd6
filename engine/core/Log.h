#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogKind { Error, Assert, Warning, Log, Exception };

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

    // Silences stderr echo below the given kind (tests keep output short).
    static void set_echo(bool echo);
    static bool echo();
};

const char* to_string(LogKind kind);

}  // namespace engine
