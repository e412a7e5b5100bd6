/*
 * Checks that logged events reach both an in-memory list and a file of JSON lines, and that a
 * failing sink or file does not throw into the caller. The first test compares the two records;
 * the others force a failure and look for it in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/host/Analytics.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Analytics;
using engine::testing::Harness;

TEST(Analytics, WritesOneJsonLinePerEvent) {
    Harness h;
    auto& analytics = Analytics::instance();
    analytics.log_event("Enter_choice");
    h.step(6);
    analytics.log_event("Exit_choice");
    EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Enter_choice", "Exit_choice"}));

    auto text = engine::read_text_file(h.user_dir() / "analytics.jsonl");
    ASSERT_TRUE(text);
    std::istringstream lines(*text);
    std::string line;
    std::vector<std::string> names;
    // parse throws on a malformed line and at() on a missing key, so either one fails the test.
    while (std::getline(lines, line))
        names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    EXPECT_EQ(names, analytics.events());
}

TEST(Analytics, ABackendFailureIsOnlyLogged) {
    Harness h;
    auto& analytics = Analytics::instance();
    analytics.set_sink([](const std::string&) { throw std::runtime_error("service down"); });
    EXPECT_NO_THROW(analytics.log_event("Enter_title"));
    EXPECT_TRUE(h.logged("Analytics: service down"));
    // The event stays recorded although its sink threw.
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Enter_title"});
}

TEST(Analytics, AnUnwritableFileIsOnlyLogged) {
    Harness h;
    // A directory under the log's own name makes opening it for writing fail.
    std::filesystem::create_directories(h.user_dir() / "analytics.jsonl");
    EXPECT_NO_THROW(Analytics::instance().log_event("Enter_logo"));
    EXPECT_TRUE(h.logged("Analytics: cannot write"));
}

}  // namespace
