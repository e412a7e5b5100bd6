#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/net/ImageDecode.h"
#include "engine/net/ImageDecoder.h"

namespace engine {

struct HttpOptions {
    float timeout_seconds = 15;
    float connect_timeout_seconds = 10;
    // Bodies larger than this fail the request.
    std::size_t max_bytes = 2 * 1024 * 1024;
};

// One GET request. Done in a later frame; `error()` is empty only for a 2xx answer that was
// read in full (and, for images, decoded).
class HttpOperation : public AsyncOperation {
  public:
    HttpOperation(std::string url, bool want_image, ImageLimits limits)
        : url_(std::move(url)), want_image_(want_image), limits_(limits) {}

    const std::string& url() const { return url_; }
    int status() const { return status_; }  // 0 when no answer came
    const std::string& body() const { return body_; }
    const std::optional<DecodedImage>& image() const { return image_; }
    // Moves the pixels out, so a big picture goes on to its texture without a copy.
    std::optional<DecodedImage> take_image() { return std::exchange(image_, std::nullopt); }

    bool wants_image() const { return want_image_; }
    const ImageLimits& limits() const { return limits_; }

    // Called by Http when the transfer ends and, for an image, when its decoding ends.
    void complete(int status, std::string body, std::string error);
    void complete_image(int status, std::optional<DecodedImage> image, std::string error);

  private:
    std::string url_;
    bool want_image_;
    ImageLimits limits_;
    int status_ = 0;
    std::string body_;
    std::optional<DecodedImage> image_;
};

// What a test makes the client answer for a URL instead of going out.
struct HttpFixture {
    int status = 200;
    std::string body;
    std::string error;  // a forced failure when not empty
};

// GET requests over libcurl's multi interface, advanced once per frame on the main thread and
// never blocking it. Pictures are decoded on worker threads, and a frame takes over at most one
// of them, so even many large ones arriving at once never hold a frame up. Only https is used, with
// the peer's certificate and host name checked; plain http is allowed to this machine alone (local
// tools and tests). Every redirect hop (at most 5) is judged as a request would be, and from
// outside this machine only https hops are followed. Headless runs never go out: a request that no
// fixture answers may only reach this machine.
class Http : public Service {
  public:
    explicit Http(Engine& engine);
    ~Http() override;
    static Http& instance() { return Engine::current().service<Http>(); }

    std::shared_ptr<HttpOperation> get(const std::string& url, HttpOptions options = {});
    // A PNG or JPEG, decoded to pixels when it arrives.
    std::shared_ptr<HttpOperation> get_image(const std::string& url, ImageLimits limits = {},
                                             HttpOptions options = {});

    // Whether the device has a network connection (a forced answer first; false headless).
    bool internet_reachable() const;

    // Test seam. A fixture URL ending in "*" answers every URL that starts with the rest.
    void set_fixture(const std::string& url, HttpFixture fixture) {
        fixtures_[url] = std::move(fixture);
    }
    void force_reachable(std::optional<bool> reachable) { forced_reachable_ = reachable; }
    const std::vector<std::string>& request_log() const { return request_log_; }
    // Transfers under way and pictures still being decoded.
    std::size_t in_flight() const { return transfers_.size() + decoding_.size(); }

    // Advances every transfer without waiting; the frame calls it.
    void poll();

  private:
    struct Transfer;
    struct Ready {
        std::shared_ptr<HttpOperation> op;
        int status;
        std::string body, error;
    };

    std::shared_ptr<HttpOperation> start(const std::string& url, bool want_image,
                                         ImageLimits limits, const HttpOptions& options);
    const HttpFixture* fixture_for(const std::string& url) const;
    std::string refusal(const std::string& url) const;
    // Why the hop from `from` to `to` is not followed; empty when it is.
    std::string redirect_refusal(const std::string& from, const std::string& to,
                                 int redirects) const;
    void launch(std::shared_ptr<HttpOperation> op, const std::string& url,
                const HttpOptions& options, int redirects);
    void finish_transfer(std::map<void*, std::unique_ptr<Transfer>>::iterator it);
    static constexpr int kMaxRedirects = 5;
    void fail_later(std::shared_ptr<HttpOperation> op, int status, std::string body,
                    std::string error);
    void collect_finished();
    void hand_over(Ready ready);
    void collect_decoded();

    Engine& engine_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
    std::vector<Ready> ready_;
    struct Decoding {
        std::shared_ptr<HttpOperation> op;
        int status;
    };
    std::map<std::uint64_t, Decoding> decoding_;
    // Last, so it is closed first: its workers stop before what they report to goes.
    ImageDecoder decoder_;
    std::map<std::string, HttpFixture> fixtures_;
    std::optional<bool> forced_reachable_;
    std::vector<std::string> request_log_;
};

}  // namespace engine
