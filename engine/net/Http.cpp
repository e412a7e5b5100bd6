/*
 * Runs web requests without blocking, through one curl multi handle that a hook in the Input phase
 * advances. A request is answered from a fixture, refused, or launched as a transfer; all three
 * outcomes meet in the ready_ queue, so an operation completes during a poll and not inside the
 * call that started it. Redirects are judged here and relaunched as fresh transfers for the same
 * operation. Image bodies take a further step through the decoder before their operation
 * completes.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

// Collects one answer, up to cap bytes; oversize records that the limit, not the network, ended
// the transfer.
struct BodyBuffer {
    std::string data;
    std::size_t cap = 0;
    bool oversize = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<BodyBuffer*>(user);
    std::size_t n = size * count;
    // Tested before appending, so data never exceeds cap: with cap 10 and 8 bytes held, a chunk of
    // 4 is dropped whole. A chunk that lands exactly on cap is kept.
    if (body->data.size() + n > body->cap) {
        body->oversize = true;
        return 0;  // aborts the transfer
    }
    body->data.append(data, n);
    return n;
}

}  // namespace

// One hop, not one request: a redirect gets a new Transfer that shares op. curl holds raw pointers
// to body and error, so the object must stay at one address until its easy handle is cleaned up.
struct Http::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpOperation> op;
    std::string url;  // of this hop
    HttpOptions options;
    int redirects = 0;
    BodyBuffer body;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// 2.5 gives 2500. Zero and negative values give 0, which curl takes as no limit for the whole
// transfer and as its built-in default for connecting.
long milliseconds(float seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0f) : 0;
}

// Looks for an interface other than loopback that is up and running. It sends nothing, so true
// does not prove that a server can be reached.
bool has_network_interface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next)
        found = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
                !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return found;
}

}  // namespace

void HttpOperation::complete(int status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    finish(std::move(error));
}

// The decoder's error counts only when there is no image; it then gets the address in front.
void HttpOperation::complete_image(int status, std::optional<DecodedImage> image,
                                   std::string error) {
    status_ = status;
    image_ = std::move(image);
    finish(image_ ? std::string() : url_ + ": " + error);
}

Http::Http(Engine& engine) : engine_(engine) {
    static std::once_flag once;
    // curl's global setup belongs to the process, so it runs once however many Http objects are
    // made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    engine.add_phase_hook(Phase::Input, -50, [this] { poll(); });
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last.
Http::~Http() {
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpOperation> Http::get(const std::string& url, HttpOptions options) {
    return start(url, false, {}, options);
}

std::shared_ptr<HttpOperation> Http::get_image(const std::string& url, ImageLimits limits,
                                               HttpOptions options) {
    // The image limit replaces whatever max_bytes the caller put in options.
    options.max_bytes = limits.max_bytes;
    return start(url, true, limits, options);
}

// An exact key wins over patterns. A key ending in * matches by prefix: "abc*" fits "abc" and
// "abcd" but not "ab". Among several fitting patterns the first in container order is taken, not
// the longest.
const HttpFixture* Http::fixture_for(const std::string& url) const {
    if (auto it = fixtures_.find(url); it != fixtures_.end()) return &it->second;
    for (const auto& [key, fixture] : fixtures_)
        if (!key.empty() && key.back() == '*' &&
            url.compare(0, key.size() - 1, key, 0, key.size() - 1) == 0)
            return &fixture;
    return nullptr;
}

// Returns the reason a request may not go out, or an empty string when it may. Loopback hosts are
// exempt from both the https rule and the headless rule.
std::string Http::refusal(const std::string& url) const {
    auto parts = parse_url(url);
    if (!parts || parts->host.empty()) return "not a web address: \"" + url + "\"";
    bool local = is_loopback_host(parts->host);
    if (parts->scheme != "https" && !(parts->scheme == "http" && local))
        return "refused \"" + url + "\": only https is used (plain http only to this machine)";
    if (engine_.config().headless && !local)
        return "refused \"" + url + "\": headless runs do not go out to the network";
    return {};
}

// Queues any outcome known without a transfer, fixture successes included. Delivery waits for a
// poll, which lets the caller receive the operation first.
void Http::fail_later(std::shared_ptr<HttpOperation> op, int status, std::string body,
                      std::string error) {
    ready_.push_back({std::move(op), status, std::move(body), std::move(error)});
}

std::shared_ptr<HttpOperation> Http::start(const std::string& url, bool want_image,
                                           ImageLimits limits, const HttpOptions& options) {
    auto op = std::make_shared<HttpOperation>(url, want_image, limits);
    request_log_.push_back(url);
    // Fixtures come before the refusal check, so they also answer addresses that a headless run
    // would refuse. A fixture status of 404 without its own error becomes an HTTP 404 error; a 302
    // is delivered as it is, not followed.
    if (const HttpFixture* f = fixture_for(url)) {
        std::string error = f->error;
        if (error.empty() && f->status >= 400) error = url + ": HTTP " + std::to_string(f->status);
        fail_later(op, f->status, f->body, error);
        return op;
    }
    if (auto why = refusal(url); !why.empty()) {
        fail_later(op, 0, {}, why);
        return op;
    }
    launch(op, url, options, 0);
    return op;
}

void Http::launch(std::shared_ptr<HttpOperation> op, const std::string& url,
                  const HttpOptions& options, int redirects) {
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->op = op;
    t->url = url;
    t->options = options;
    t->redirects = redirects;
    t->body.cap = options.max_bytes;
    // The parse result is used unchecked: url must already have passed refusal, as it has in start
    // and in redirect_refusal.
    bool local = is_loopback_host(parse_url(url)->host);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, local ? "http,https" : "https");
    // Redirects are followed here, one hop at a time, so each hop is judged like a request.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(options.timeout_seconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(options.connect_timeout_seconds));
    // Stops early when the server announces too large a size; on_body enforces the same limit when
    // no size is announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "dinosea");
    // Keeps requests to this machine away from any proxy set in the environment.
    if (local) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        fail_later(op, 0, {}, url + ": cannot start the request");
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid. The easy handle is the key by which collect_finished finds it.
    transfers_.emplace(e, std::move(t));
}

// redirects counts the hops already followed, so exactly kMaxRedirects are allowed and the next is
// refused.
std::string Http::redirect_refusal(const std::string& from, const std::string& to,
                                   int redirects) const {
    if (redirects >= kMaxRedirects) return "too many redirects";
    if (auto why = refusal(to); !why.empty()) return "redirect " + why;
    // Plain http reaches this machine only from this machine: never from a server outside.
    if (parse_url(to)->scheme != "https" && !is_loopback_host(parse_url(from)->host))
        return "redirect refused \"" + to + "\": only https is followed from outside";
    return {};
}

bool Http::internet_reachable() const {
    if (forced_reachable_) return *forced_reachable_;
    if (engine_.config().headless) return false;
    return has_network_interface();
}

void Http::collect_finished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Messages name the address first asked for, even after redirects; t.url is the current
        // hop.
        std::string url = t.op->url();
        std::string error;
        CURLcode result = msg->data.result;
        // Size comes first because an abort by on_body reaches curl as a write error, which would
        // hide the real cause. Further down, a 3xx answer without a target, such as 304, ends as a
        // plain HTTP error.
        if (t.body.oversize || result == CURLE_FILESIZE_EXCEEDED)
            error = url + ": answer larger than " + std::to_string(t.body.cap) + " bytes";
        else if (result != CURLE_OK)
            error = url + ": " +
                    (t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result)));
        else if (char* next = nullptr;
                 status >= 300 && status < 400 &&
                 curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) {
            // Copied because the text behind next belongs to the easy handle.
            std::string to = next;
            error = redirect_refusal(t.url, to, t.redirects);
            if (error.empty()) {
                // The new hop starts before the old one is released, since t.options lives in the
                // old Transfer. Inserting into the map leaves the iterator valid.
                launch(t.op, to, t.options, t.redirects + 1);
                finish_transfer(it);
                continue;
            }
            error = url + ": " + error;
        } else if (status < 200 || status >= 300)
            error = url + ": HTTP " + std::to_string(status);
        // The body travels along even with an error, so the text of a 404 page still reaches the
        // operation.
        ready_.push_back(
            {t.op, static_cast<int>(status), std::move(t.body.data), std::move(error)});
        finish_transfer(it);
    }
}

// Afterwards the iterator and any reference to its Transfer are dead, so callers take what they
// need first.
void Http::finish_transfer(std::map<void*, std::unique_ptr<Transfer>>::iterator it) {
    curl_multi_remove_handle(multi_, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

void Http::poll() {
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        collect_finished();
    }
    // Completion handlers may start new requests; they are told after the bookkeeping is done.
    auto ready = std::move(ready_);
    // A moved-from vector has no promised content, so it is emptied explicitly. Requests queued by
    // handlers during the loop below wait for the next poll.
    ready_.clear();
    for (auto& r : ready) hand_over(std::move(r));
    collect_decoded();
}

// Errors and plain bodies complete at once. An image operation stays open, with its status kept
// under the decoder's id until collect_decoded matches the result.
void Http::hand_over(Ready ready) {
    if (!ready.error.empty() || !ready.op->wants_image()) {
        ready.op->complete(ready.status, std::move(ready.body), std::move(ready.error));
        return;
    }
    std::uint64_t id = decoder_.submit(std::move(ready.body), ready.op->limits());
    decoding_[id] = {std::move(ready.op), ready.status};
}

void Http::collect_decoded() {
    // One picture a frame: whoever takes it over may well make a texture of it at once.
    for (auto& result : decoder_.take_finished(1)) {
        auto it = decoding_.find(result.id);
        if (it == decoding_.end()) continue;
        Decoding done = std::move(it->second);
        // Removed before the operation is told, so code run by its completion no longer finds it
        // pending.
        decoding_.erase(it);
        done.op->complete_image(done.status, std::move(result.image), std::move(result.error));
    }
}

}  // namespace engine
