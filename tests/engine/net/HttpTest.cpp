/*
 * Exercises the Http service against a server on the loopback address, with canned fixtures, and
 * with addresses it has to refuse. A request returns an operation at once, and the operation
 * completes during later harness steps, so the tests step frames until done() and then read
 * status, body, image or error. Refusals arrive the same way, as error text on a finished
 * operation. The server's count of requests and the service's own log show what was really sent
 * and what was merely asked for.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "tests/engine/net/ImageBytes.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using engine::Http;
using engine::HttpFixture;
using engine::HttpOperation;
using engine::HttpOptions;
using engine::testing::Harness;
using engine::testing::LoopbackServer;
using test_support::png_bytes;

// Steps frames until the request is done; transfers run in real time, so real time bounds it.
bool finish(Harness& h, const std::shared_ptr<HttpOperation>& op, double real_seconds = 10) {
    // Uses the steady clock, so a change of the system time can't stretch or cut the wait.
    // Returning false means the limit passed with the request still open.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
    while (!op->done() && std::chrono::steady_clock::now() < end) {
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op->done();
}

// A PNG signature and header claiming a picture far over the limit, and nothing behind it.
std::string huge_png_header() {
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum.
    std::string b = png_bytes(1, 1).substr(0, 33);
    // Big-endian, as PNG stores it: 0x13 * 256 + 0x88 = 4864 + 136 = 5000.
    const unsigned char side[4] = {0, 0, 0x13, 0x88};  // 5000
    // Width sits at bytes 16 to 19 and height at 20 to 23. The checksum is left as it was, so the
    // size has to be judged before anything that verifies it.
    for (int i = 0; i < 4; ++i) b[16 + i] = b[20 + i] = static_cast<char>(side[i]);
    return b;
}

// The location goes into the header unchanged, so it may be a path on the same server or a full
// address elsewhere.
std::string redirect_to(const std::string& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Serves one fixed reply per path. The paths cover plain answers, a reply that does not come,
// oversized and malformed ones, images, and redirects that lead to each kind of target.
class HttpTest : public ::testing::Test {
  protected:
    HttpTest()
        : server_({
              {"/ok", LoopbackServer::response(200, "hello")},
              {"/missing", LoopbackServer::response(404, "not here")},
              {"/silent", LoopbackServer::hold},
              {"/big", LoopbackServer::response(200, std::string(5000, 'x'))},
              {"/big-unsized",
               "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'x')},
              {"/garbage", "this is not HTTP at all\r\n\r\n"},
              {"/icon.png", LoopbackServer::response(200, png_bytes(3, 2), "image/png")},
              {"/huge.png", LoopbackServer::response(200, huge_png_header(), "image/png")},
              {"/hop-ok", redirect_to("/hop-ok-2")},
              {"/hop-ok-2", redirect_to("/ok")},
              {"/hop-remote", redirect_to("https://example.com/ad/AdConfig.json")},
              {"/hop-other-loopback", redirect_to("https://127.0.0.2:9/ok")},
              {"/hop-file", redirect_to("file:///etc/hostname")},
              {"/hop-loop", redirect_to("/hop-loop")},
          }) {}

    Http& http() { return harness_.engine().service<Http>(); }

    // Declared before harness_, so it is destroyed after it: a transfer still open at teardown has
    // its server until the engine is gone.
    LoopbackServer server_;
    Harness harness_;
};

TEST_F(HttpTest, AnswersFromALocalServer) {
    struct Case {
        const char* path;
        float timeout;
        std::size_t max_bytes;
        // 0 means the status is not checked for this case, not that 0 is expected; a null body
        // likewise skips the body check.
        int status;
        const char* body;
        const char* error_part;  // empty: success
    };
    const Case cases[] = {
        {"/ok", 5, 1000, 200, "hello", ""},
        {"/missing", 5, 1000, 404, nullptr, "HTTP 404"},
        {"/silent", 0.3f, 1000, 0, nullptr, "timed out"},
        {"/big", 5, 1000, 0, nullptr, "larger than 1000 bytes"},
        {"/big-unsized", 5, 1000, 200, nullptr, "larger than 1000 bytes"},
        {"/garbage", 5, 1000, 0, nullptr, "/garbage"},
    };
    for (const auto& c : cases) {
        HttpOptions options;
        options.timeout_seconds = c.timeout;
        options.max_bytes = c.max_bytes;
        auto op = http().get(server_.url(c.path), options);
        // Holds even for a quick local answer: nothing completes inside get() itself, so a caller
        // has time to store the operation.
        EXPECT_FALSE(op->done()) << c.path << ": requests finish in a later frame";
        ASSERT_TRUE(finish(harness_, op)) << c.path;
        if (*c.error_part) {
            // Only a part of the message is matched. For the malformed reply that part is the
            // path, so the error has to name the address that failed.
            EXPECT_NE(op->error().find(c.error_part), std::string::npos)
                << c.path << " -> " << op->error();
        } else {
            EXPECT_EQ(op->error(), "") << c.path;
        }
        if (c.status) {
            EXPECT_EQ(op->status(), c.status) << c.path;
        }
        if (c.body) {
            EXPECT_EQ(op->body(), c.body) << c.path;
        }
    }
    // Failed, timed-out and oversized requests must leave the in-flight count too, not just
    // successful ones.
    EXPECT_EQ(http().in_flight(), 0u);
}

TEST_F(HttpTest, DecodesImagesWithinTheirLimits) {
    auto icon = http().get_image(server_.url("/icon.png"));
    ASSERT_TRUE(finish(harness_, icon));
    ASSERT_EQ(icon->error(), "");
    ASSERT_TRUE(icon->image());
    EXPECT_EQ(icon->image()->width, 3);
    EXPECT_EQ(icon->image()->height, 2);
    // Four bytes per pixel with no row padding: 3 * 2 * 4 = 24.
    ASSERT_EQ(icon->image()->rgba.size(), 3u * 2u * 4u);
    // The picture is filled with the colour (10, 20, 30, 255), so byte 0 is red and byte 2 is
    // blue; a swapped channel order would fail here.
    EXPECT_EQ(icon->image()->rgba[0], 10);
    EXPECT_EQ(icon->image()->rgba[2], 30);

    // Only a header is served, so the size error must come from the claimed 5000 x 5000 and not
    // from decoding pixels.
    auto huge = http().get_image(server_.url("/huge.png"));
    auto text = http().get_image(server_.url("/ok"));
    ASSERT_TRUE(finish(harness_, huge));
    ASSERT_TRUE(finish(harness_, text));
    EXPECT_NE(huge->error().find("5000x5000 pixels is over the limit"), std::string::npos)
        << huge->error();
    EXPECT_NE(text->error().find("not a PNG or JPEG"), std::string::npos) << text->error();
    EXPECT_FALSE(huge->image());
}

TEST_F(HttpTest, RefusesAddressesItMustNotReach) {
    struct Case {
        std::string url;
        const char* error_part;
    };
    const Case cases[] = {
        {"http://example.com/ad/AdConfig.json", "only https"},
        {"https://example.com/ad/AdConfig.json", "headless runs do not go out"},
        {"ftp://127.0.0.1:" + std::to_string(server_.port()) + "/ok", "only https"},
        {"file:///etc/hostname", "not a web address"},
        {"not a url", "not a web address"},
    };
    for (const auto& c : cases) {
        auto op = http().get(c.url);
        ASSERT_TRUE(finish(harness_, op)) << c.url;
        EXPECT_NE(op->error().find(c.error_part), std::string::npos)
            << c.url << " -> " << op->error();
    }
    // The ftp case points at this server's real port, so a count of 0 shows it was refused before
    // any request reached the server.
    EXPECT_EQ(server_.requests_seen(), 0);
    // Refused requests are logged as well, one entry for each case.
    EXPECT_EQ(http().request_log().size(), std::size(cases));
}

TEST_F(HttpTest, EveryRedirectHopMeetsTheRulesOfADirectRequest) {
    const std::pair<const char*, const char*> cases[] = {
        {"/hop-ok", ""},
        {"/hop-remote", "headless runs do not go out"},
        {"/hop-other-loopback", "headless runs do not go out"},
        {"/hop-file", "not a web address"},
        {"/hop-loop", "too many redirects"},
    };
    for (const auto& [path, error_part] : cases) {
        auto op = http().get(server_.url(path));
        ASSERT_TRUE(finish(harness_, op)) << path;
        if (*error_part) {
            EXPECT_NE(op->error().find(error_part), std::string::npos)
                << path << " -> " << op->error();
        } else {
            EXPECT_EQ(op->error(), "") << path;
            EXPECT_EQ(op->body(), "hello") << path;
        }
    }
}

TEST_F(HttpTest, FixturesAnswerInsteadOfTheNetwork) {
    // The trailing * stands for the rest of the address, so the request with t=0.25 below matches.
    http().set_fixture("https://ads.example/ad/AdConfig.json?t=*", {200, "{\"Type\": 0}", ""});
    http().set_fixture("https://ads.example/ad/Texture/gone.png", {404, "", ""});
    // Status 0 with an error text plays a failure in which no HTTP answer came at all; the text is
    // passed on as it is.
    http().set_fixture("https://ads.example/ad/Texture/down.png", {0, "", "forced failure"});

    auto config = http().get("https://ads.example/ad/AdConfig.json?t=0.25");
    auto gone = http().get("https://ads.example/ad/Texture/gone.png");
    auto down = http().get("https://ads.example/ad/Texture/down.png");
    // One step is enough for fixtures, so there is no need for the real-time wait in finish().
    harness_.step();
    ASSERT_TRUE(config->done() && gone->done() && down->done());
    EXPECT_EQ(config->error(), "");
    EXPECT_EQ(config->body(), "{\"Type\": 0}");
    EXPECT_EQ(gone->status(), 404);
    // This fixture has no error text of its own; the message is made from its status, as for a
    // real 404.
    EXPECT_NE(gone->error().find("HTTP 404"), std::string::npos);
    EXPECT_EQ(down->error(), "forced failure");
    // The log keeps the addresses as requested, in order, not the fixture pattern that matched.
    EXPECT_EQ(http().request_log(),
              (std::vector<std::string>{"https://ads.example/ad/AdConfig.json?t=0.25",
                                        "https://ads.example/ad/Texture/gone.png",
                                        "https://ads.example/ad/Texture/down.png"}));
}

TEST_F(HttpTest, ReachabilityIsFalseHeadlessUnlessATestSaysOtherwise) {
    EXPECT_FALSE(http().internet_reachable());
    http().force_reachable(true);
    EXPECT_TRUE(http().internet_reachable());
    // nullopt removes the forced answer and brings back the headless default, which a forced false
    // could not be told apart from here.
    http().force_reachable(std::nullopt);
    EXPECT_FALSE(http().internet_reachable());
}

TEST_F(HttpTest, ARequestInFlightAtShutdownIsDroppedCleanly) {
    auto op = http().get(server_.url("/silent"));
    harness_.step();
    // The /silent path is held without a reply, so the request is still open when the body ends,
    // and the fixture's teardown has to drop it without hanging or crashing.
    EXPECT_EQ(http().in_flight(), 1u);
    EXPECT_FALSE(op->done());
}

}  // namespace
