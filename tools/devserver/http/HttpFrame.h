#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "tools/devserver/Router.h"
#include "tools/devserver/http/FaultTable.h"
#include "tools/devserver/http/RequestLog.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The HTTP side of the devserver: takes every request that cpp-httplib
// receives on 127.0.0.1, turns it into a Request (path with "//" collapsed,
// query and form percent-decoded), dispatches it through the Router, applies
// the fault set for its path, logs it and answers. Unknown paths get a JSON 404.
// Handlers run one at a time, so the services need no locking of their own;
// a fault's delay is waited out before that lock is taken. Every connection
// gets a worker of its own (WorkerPool), so idle keep-alive connections never
// hold back new ones; bodies up to 1 MiB reach the routes whatever their type.
class HttpFrame {
  public:
    HttpFrame(Router& router, FaultTable& faults, RequestLog& log);
    ~HttpFrame();
    HttpFrame(const HttpFrame&) = delete;
    HttpFrame& operator=(const HttpFrame&) = delete;

    int bind(int port);  // 0 picks a free port; returns the port, or -1
    bool run();          // serves until stop()
    void stop();         // also cuts short the delays of faults and lets held requests go

    static Request toRequest(const httplib::Request& in, const std::string& body);

  private:
    void handle(const httplib::Request& in, const std::string& body, httplib::Response& out);
    static void refuseBody(httplib::Response& out, bool tooLong);
    Response dispatch(const Request& request);
    void waitDelay(int milliseconds);

    Router& router_;
    FaultTable& faults_;
    RequestLog& log_;
    std::unique_ptr<httplib::Server> server_;
    std::mutex dispatchMutex_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};

}  // namespace devserver
