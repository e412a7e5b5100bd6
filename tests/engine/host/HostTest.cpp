/*
 * Checks which links the host agrees to open, that quit reaches the engine, and that native calls
 * are recorded and native text is passed on. A link's outcome is read three ways: the return
 * value, the list of opened addresses and the warnings logged. Native text enters through a free
 * function and comes out at the registered handler.
 */
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Host;
using engine::testing::Harness;

TEST(Host, OpensOnlyHttpAndHttpsLinks) {
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example.com/app/7", true},
        {"http://example.com/privacy", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=7", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"tel:123", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        // A new harness for each address restarts the opened list and the warning count, so the 1
        // or 0 expected below belongs to this case alone.
        Harness h;
        auto& host = h.engine().service<Host>();
        EXPECT_EQ(host.open_url(url), allowed) << url;
        EXPECT_EQ(host.opened_urls().size(), allowed ? 1u : 0u) << url;
        EXPECT_EQ(h.count_logged(engine::LogKind::Warning), allowed ? 0u : 1u) << url;
    }
}

TEST(Host, QuitsTheRun) {
    Harness h;
    Host::instance().quit();
    EXPECT_TRUE(h.engine().quit_requested());
}

TEST(Host, RecordsNativeCallsAndHandsNativeTextToHandlers) {
    Harness h;
    auto& host = Host::instance();
    host.call_native("CheckUpdate");
    EXPECT_EQ(host.native_calls(), std::vector<std::string>{"CheckUpdate"});
    EXPECT_TRUE(h.logged("CheckUpdate"));

    std::vector<std::string> heard;
    host.on_native_text([&](const std::string& text) { heard.push_back(text); });
    dinosea_host_text("from the platform");
    dinosea_host_text(nullptr);
    // A null pointer reaches the handler as an empty string, not as a skipped call.
    EXPECT_EQ(heard, (std::vector<std::string>{"from the platform", ""}));
}

}  // namespace
