#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/URLRequest.h"
#include "platform/net/URLResult.h"

namespace platform::net {

// One request as a libcurl easy handle, with the buffers it fills. Used by
// the session's delivery thread (through the multi interface) and by the
// synchronous load (curl_easy_perform). Internal to platform/net.
class CurlTransfer {
  public:
    // A configured handle, or an error when the request cannot be sent as given.
    static std::pair<std::unique_ptr<CurlTransfer>, std::optional<URLError>> make(const URLRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // The result once libcurl reports `code` for the handle.
    URLResult finish(CURLcode code);

    // The request's time-out is an idle limit: the longest the transfer may go without
    // receiving anything, counted from `startClock()` (waiting for a connection included) and
    // restarted by every piece of the reply's head or body that arrives.
    using Clock = std::chrono::steady_clock;
    void startClock() { lastArrival_ = Clock::now(); }
    Clock::time_point idleDeadline() const { return lastArrival_ + idleLimit_; }
    // The result of a transfer ended at its idle deadline.
    URLResult timedOut() const;

    // Runs libcurl's process-wide set-up once.
    static void globalInit();

  private:
    CurlTransfer() = default;
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onUpload(char* buffer, size_t size, size_t count, void* self);
    static int onRewind(void* self, curl_off_t offset, int origin);
    static int onRequest(void* self, char* remoteAddress, char* localAddress, int remotePort, int localPort);

    CURL* easy_ = nullptr;
    Clock::duration idleLimit_{};
    Clock::time_point lastArrival_ = Clock::now();
    curl_slist* headers_ = nullptr;
    std::string requestBody_;
    size_t uploaded_ = 0;         // bytes of the body handed to libcurl
    bool repeatable_ = true;      // the method only reads: it may be sent again unanswered
    bool sent_ = false;           // the request has gone out at least once
    bool replyBegan_ = false;     // a reply's head has begun to arrive since it last went out
    bool refusedResend_ = false;  // libcurl wanted to send it again unanswered and was refused
    std::string body_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform::net
