#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// A small HTTP server on 127.0.0.1 and a free port, for tests that load real
// addresses. Add routes on `server()` before `start()`; every request that
// reaches a route is recorded as it arrived.
//
//   LoopbackHttpServer http;
//   http.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//       res.set_content("hi", "text/plain");
//   });
//   http.start();
//   http.url("/hello");   // "http://127.0.0.1:PORT/hello"
class LoopbackHttpServer {
  public:
    struct Recorded {
        std::string method;
        std::string path;
        // The query text as it arrived, still percent-encoded ("" without one).
        std::string rawQuery;
        // Query items and, for URL-encoded form bodies, form fields, decoded
        // by the server; a key given twice appears twice.
        std::multimap<std::string, std::string> params;
        std::multimap<std::string, std::string> headers;  // names as sent
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds a free port and serves on a thread of its own until destruction.
    void start();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path = "/") const;

    // Requests received so far, oldest first.
    std::vector<Recorded> requests() const;

    // Blocks a route's handler until `release()` or destruction (for slow replies).
    void holdUntilReleased();
    void release();

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::vector<Recorded> requests_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int closedLoopbackPort();

// A server that accepts one connection on 127.0.0.1, reads the request and
// closes the connection without a reply.
class DroppingServer {
  public:
    DroppingServer();
    ~DroppingServer();
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;
    int port() const { return port_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A server that answers every request with 200 on connections it keeps alive, except the first
// request for `dropPath`: that request's connection it closes without a reply, as a server that
// acted on a request and died before answering. It records the requests that arrive.
class DropsOnceServer {
  public:
    explicit DropsOnceServer(std::string dropPath);
    ~DropsOnceServer();
    DropsOnceServer(const DropsOnceServer&) = delete;
    DropsOnceServer& operator=(const DropsOnceServer&) = delete;
    int port() const { return port_; }
    // Request lines received so far ("POST /add HTTP/1.1"), oldest first.
    std::vector<std::string> requestLines() const;

  private:
    void serve(int connection);
    // The next request's line on `connection`, its head and body read; nothing when it closed.
    std::optional<std::string> readRequest(int connection);

    std::string dropPath_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> servers_;
    std::vector<std::string> requestLines_;
    bool dropped_ = false;
};

}  // namespace testing_support
