#include "tools/devserver/http/HttpFrame.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/http/FaultEffects.h"
#include "tools/devserver/http/UrlCodec.h"
#include "tools/devserver/http/WorkerPool.h"

namespace devserver {
namespace {

const char* const kControlPrefix = "/__control/";

// Workers: a few kept, one more for every connection that finds none idle, up to a bound far
// above what the app and the widget host open together (six per host each).
constexpr std::size_t kKeptWorkers = 8;
constexpr std::size_t kMostWorkers = 256;
constexpr std::chrono::seconds kWorkerIdleLife{10};

// The transport's limit on a request body: far above any form or bulk body the app sends (a few
// kilobytes), so that an over-long field reaches its operation and gets the backend's own refusal.
constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

// cpp-httplib listens with a backlog of 5, compiled into the library: a few clients opening their
// connections at once overflow it, and a dropped connection attempt is retried only a second
// later. Listening again on the bound socket widens the queue.
class FrameServer : public httplib::Server {
  public:
    void widenBacklog() {
        if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
    }
};

Response notFound(const Request& request) {
    nlohmann::ordered_json body = {
        {"error", {{"code", 404}, {"message", "No such path: " + request.method + " " + request.path}}}};
    return {404, "application/json", jsonText(body)};
}

}  // namespace

HttpFrame::HttpFrame(Router& router, FaultTable& faults, RequestLog& log)
    : router_(router), faults_(faults), log_(log), server_(std::make_unique<FrameServer>()) {
    auto handler = [this](const httplib::Request& in, httplib::Response& out) { handle(in, in.body, out); };
    // Bodies are read here rather than by cpp-httplib, which refuses form bodies over 8 KiB with
    // an empty 413 before any route sees them.
    auto reading = [this](const httplib::Request& in, httplib::Response& out,
                          const httplib::ContentReader& reader) {
        std::string body;
        bool tooLong = false;
        // cpp-httplib checks the limit against a Content-Length; a chunked body is counted here.
        auto append = [&body, &tooLong](const char* data, std::size_t length) {
            tooLong = body.size() + length > kMaxBodyBytes;
            if (!tooLong) body.append(data, length);
            return !tooLong;
        };
        bool complete = in.is_multipart_form_data()
                            ? reader([](const httplib::MultipartFormData&) { return true; },
                                     [](const char*, std::size_t) { return true; })
                            : reader(append);
        if (!complete) return refuseBody(out, tooLong || out.status == 413);
        handle(in, body, out);
    };
    server_->Get(".*", handler);
    server_->Post(".*", reading);
    server_->Put(".*", reading);
    server_->Delete(".*", reading);
    server_->Patch(".*", reading);
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->new_task_queue = [] { return new WorkerPool(kKeptWorkers, kMostWorkers, kWorkerIdleLife); };
    // A connection is kept for any number of requests, and for 2 s without one; that idle time
    // holds a worker, but never keeps a new connection from getting its own.
    server_->set_keep_alive_timeout(2);
    server_->set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    // Head and body go out in separate writes: without this, the body waits for the client's
    // delayed acknowledgement of the head (about 40 ms a request on loopback).
    server_->set_tcp_nodelay(true);
}

HttpFrame::~HttpFrame() = default;

int HttpFrame::bind(int port) {
    int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                          : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound > 0) static_cast<FrameServer&>(*server_).widenBacklog();
    return bound;
}

bool HttpFrame::run() {
    return server_->listen_after_bind();
}

void HttpFrame::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    faults_.releaseForGood();
    server_->stop();
}

Request HttpFrame::toRequest(const httplib::Request& in, const std::string& body) {
    Request request;
    request.method = in.method;
    request.path = UrlCodec::normalisePath(in.path);
    if (auto mark = in.target.find('?'); mark != std::string::npos)
        request.query = UrlCodec::parsePairs(in.target.substr(mark + 1));
    for (const auto& [key, value] : in.headers) request.headers[key] = value;
    request.body = body;
    if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        request.form = UrlCodec::parsePairs(body);
    return request;
}

void HttpFrame::refuseBody(httplib::Response& out, bool tooLong) {
    out.status = tooLong ? 413 : 400;
    nlohmann::ordered_json body = {
        {"error",
         {{"code", out.status},
          {"message", out.status == 413 ? "request body over " + std::to_string(kMaxBodyBytes) + " bytes"
                                        : std::string("request body cut short")}}}};
    out.set_content(jsonText(body), "application/json");
}

void HttpFrame::handle(const httplib::Request& in, const std::string& body, httplib::Response& out) {
    Request request = toRequest(in, body);
    std::optional<Fault> fault;
    if (request.path.rfind(kControlPrefix, 0) != 0) fault = faults_.take(request.path);
    if (fault && fault->delayMs > 0) waitDelay(fault->delayMs);
    if (fault) faults_.waitWhileHeld(*fault);

    Response response = dispatch(request);
    if (fault) {
        if (!fault->wrongTypeField.empty()) FaultEffects::giveWrongType(response, fault->wrongTypeField);
        if (!fault->body.empty()) FaultEffects::replaceBody(response, fault->body);
        if (fault->status > 0) response.status = fault->status;
    }

    out.status = response.status;
    if (fault && fault->dropConnection) {
        // The head goes out, then the content provider gives up: the client
        // sees the connection close before the announced body.
        out.set_content_provider(response.body.size() + 1, response.contentType,
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        log_.write(request, std::to_string(response.status) + " dropped");
        return;
    }
    for (const auto& [name, value] : response.headers) out.set_header(name, value);
    out.set_content(response.body, response.contentType);
    log_.write(request, std::to_string(response.status) + (fault ? " fault" : ""));
}

Response HttpFrame::dispatch(const Request& request) {
    std::lock_guard lock(dispatchMutex_);
    // A HEAD request is answered like a GET; cpp-httplib leaves the body out.
    const Handler* handler = router_.find(request.method == "HEAD" ? "GET" : request.method, request.path);
    if (!handler) return notFound(request);
    try {
        return (*handler)(request);
    } catch (const std::exception& error) {
        nlohmann::ordered_json body = {{"error", {{"code", 500}, {"message", error.what()}}}};
        return {500, "application/json", jsonText(body)};
    }
}

void HttpFrame::waitDelay(int milliseconds) {
    std::unique_lock lock(stopMutex_);
    stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

}  // namespace devserver
