#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system picks; returns the fd
// and sets `port`.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    // Recorded before the reply is written, so a client that has its reply
    // finds its request recorded. Idle connections close after a second,
    // which keeps shutdown short while a client still holds one open.
    server_.set_keep_alive_timeout(1);
    server_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        Recorded recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        auto question = req.target.find('?');
        if (question != std::string::npos) recorded.rawQuery = req.target.substr(question + 1);
        for (const auto& [key, value] : req.params) recorded.params.emplace(key, value);
        for (const auto& [key, value] : req.headers) recorded.headers.emplace(key, value);
        recorded.body = req.body;
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    release();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackHttpServer::start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket is bound already, so clients may connect at once; this only
    // waits for the accept loop (bounded, in case it failed to start).
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Recorded> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::holdUntilReleased() {
    std::unique_lock lock(mutex_);
    // Bounded, so that a broken test cannot hang the server's shutdown.
    released_.wait_for(lock, std::chrono::seconds(30), [this] { return isReleased_; });
}

void LoopbackHttpServer::release() {
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

int closedLoopbackPort() {
    int port = 0;
    int fd = bindLoopback(port);
    ::close(fd);
    return port;
}

DroppingServer::DroppingServer() {
    listener_ = bindLoopback(port_);
    ::listen(listener_, 4);
    thread_ = std::thread([fd = listener_] {
        int connection = ::accept(fd, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        (void)::recv(connection, buffer, sizeof buffer, 0);
        ::close(connection);
    });
}

DroppingServer::~DroppingServer() {
    // Unblocks a pending accept() when no client came.
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (thread_.joinable()) thread_.join();
}

DropsOnceServer::DropsOnceServer(std::string dropPath) : dropPath_(std::move(dropPath)) {
    listener_ = bindLoopback(port_);
    ::listen(listener_, 8);
    acceptor_ = std::thread([this] {
        for (;;) {
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            std::lock_guard lock(mutex_);
            connections_.push_back(connection);
            servers_.emplace_back([this, connection] { serve(connection); });
        }
    });
}

DropsOnceServer::~DropsOnceServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (acceptor_.joinable()) acceptor_.join();
    // Unblocks the connections' reads.
    for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
    for (std::thread& server : servers_) server.join();
    for (int connection : connections_) ::close(connection);
}

std::vector<std::string> DropsOnceServer::requestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

std::optional<std::string> DropsOnceServer::readRequest(int connection) {
    std::string received;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t length = 0;
    std::string head = received.substr(0, headEnd);
    for (std::size_t at = 0; at < head.size();) {
        std::size_t end = std::min(head.find("\r\n", at), head.size());
        std::string line = head.substr(at, end - at);
        std::transform(line.begin(), line.end(), line.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (line.rfind("content-length:", 0) == 0) length = std::stoul(line.substr(15));
        at = end + 2;
    }
    while (received.size() < headEnd + 4 + length) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    return head.substr(0, head.find("\r\n"));
}

void DropsOnceServer::serve(int connection) {
    static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    while (auto line = readRequest(connection)) {
        bool drop = false;
        {
            std::lock_guard lock(mutex_);
            requestLines_.push_back(*line);
            auto path = line->substr(line->find(' ') + 1);
            path = path.substr(0, path.find(' '));
            if (path == dropPath_ && !dropped_) drop = dropped_ = true;
        }
        if (drop) break;
        (void)::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    // Ends the connection; the descriptor stays open until the destructor, so that its number
    // is not reused by another socket of the process meanwhile.
    ::shutdown(connection, SHUT_RDWR);
}

}  // namespace testing_support
