/*
 * Serves canned HTTP answers over loopback from one background thread. The constructor binds and
 * listens before starting that thread, so the port is known and clients can connect once it
 * returns without an error. The loop takes one client at a time: it reads the request head, looks
 * the path up and writes the raw bytes back. Held connections stay in a vector local to the loop
 * and are closed when it ends. The stop flag and request counter cross threads, so both are
 * atomic.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace engine::testing {

namespace {

// Reads up to the end of the request head, waiting at most two seconds.
std::string read_request_head(int client) {
    std::string head;
    char buf[1024];
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The short poll lets the deadline be checked again about every 50 ms. The size cap is tested
    // before each read, so a head may pass it by up to 1023 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 &&
           std::chrono::steady_clock::now() < end) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        // Zero means the client closed its side. What has arrived so far is still returned.
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
    }
    return head;
}

std::string request_path(const std::string& head) {
    auto first = head.find(' ');
    // Without a first space, npos + 1 wraps to 0, so this search stays defined and the check below
    // rejects the head.
    auto second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    // "GET /a?t=1 HTTP/1.1" has spaces at 3 and 10, which gives the 6 characters "/a?t=1".
    return head.substr(first + 1, second - first - 1);
}

void send_all(int client, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
        // that has gone into an error return instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string LoopbackServer::response(int status, const std::string& body,
                                     const std::string& content_type) {
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: " + content_type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

LoopbackServer::LoopbackServer(std::map<std::string, std::string> answers, double lifetime_seconds)
    : answers_(std::move(answers)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, lifetime_seconds] { serve(lifetime_seconds); });
}

LoopbackServer::~LoopbackServer() {
    // The thread polls the listener, so it must be joined before the descriptor is closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

void LoopbackServer::serve(double lifetime_seconds) {
    std::vector<int> held;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(lifetime_seconds);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) answer(client, held);
    }
    for (int fd : held) ::close(fd);
}

void LoopbackServer::answer(int client, std::vector<int>& held) {
    // Counted before the head is read, so a connection that sends nothing counts too.
    ++requests_;
    std::string path = request_path(read_request_head(client));
    auto it = answers_.find(path);
    // A path answered without its query also answers it with one ("?t=0.5").
    if (it == answers_.end()) it = answers_.find(path.substr(0, path.find('?')));
    if (it != answers_.end() && it->second == hold) {
        // Ownership of the descriptor passes to the loop, so it must not be closed here.
        held.push_back(client);
        return;
    }
    send_all(client, it != answers_.end() ? it->second : response(404, "no such page"));
    ::shutdown(client, SHUT_WR);
    ::close(client);
}

}  // namespace engine::testing
