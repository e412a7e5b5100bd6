/*
 * Checks filtering by log level and the reading of level names. A helper subscribes to the log,
 * sends one message of each kind at a given level and returns the kinds that arrived, in order.
 * Level and echo are global settings, so the helper puts them back before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Logs one message of each kind and returns the kinds that came through.
std::vector<std::string> heard_at(LogLevel level) {
    // The callback writes to this local by reference, so the subscription must end before the
    // function returns.
    std::vector<std::string> heard;
    auto token = Log::subscribe(
        [&](const engine::LogMessage& m) { heard.push_back(engine::to_string(m.kind)); });
    // Echo returns to its earlier value, while the level is set to Info afterwards, whatever it
    // was before.
    bool echo = Log::echo();
    Log::set_echo(false);
    Log::set_level(level);
    Log::info("step");
    Log::warning("odd");
    Log::error("broken");
    Log::write(engine::LogKind::Exception, "thrown");
    Log::set_level(LogLevel::Info);
    Log::set_echo(echo);
    Log::unsubscribe(token);
    return heard;
}

// The threshold is inclusive: Warning still lets warnings through.
TEST(Log, ALevelDropsTheMessagesBelowIt) {
    using Heard = std::vector<std::string>;
    EXPECT_EQ(heard_at(LogLevel::Info), (Heard{"info", "warning", "error", "exception"}));
    EXPECT_EQ(heard_at(LogLevel::Warning), (Heard{"warning", "error", "exception"}));
    EXPECT_EQ(heard_at(LogLevel::Error), (Heard{"error", "exception"}));
    // Off drops exceptions too, although they still pass at the Error level.
    EXPECT_EQ(heard_at(LogLevel::Off), Heard{});
}

TEST(Log, LevelsReadFromTheirNames) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(engine::parse_log_level("warning", level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_TRUE(engine::parse_log_level("off", level));
    EXPECT_EQ(level, LogLevel::Off);
    // A failed parse must not touch the output, so callers can keep a default in it.
    EXPECT_FALSE(engine::parse_log_level("loud", level));
    EXPECT_EQ(level, LogLevel::Off) << "left as it was";
}

}  // namespace
