#pragma once

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A tiny HTTP server on 127.0.0.1 (a free port) answering each path with fixed raw bytes. The
// answer `hold` keeps the connection open without a word until the server stops. The server
// never runs longer than `lifetime_seconds`; unknown paths get a 404. A path given without a
// query answers requests for it with any query.
class LoopbackServer {
  public:
    static constexpr const char* hold = "<hold>";

    explicit LoopbackServer(std::map<std::string, std::string> answers,
                            double lifetime_seconds = 20);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests_seen() const { return requests_; }

    // "HTTP/1.1 <status>" with a body and its length.
    static std::string response(int status, const std::string& body,
                                const std::string& content_type = "text/plain");

  private:
    void serve(double lifetime_seconds);
    void answer(int client, std::vector<int>& held);

    std::map<std::string, std::string> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace engine::testing
