#include "platform/net/URLSession.h"

#include <algorithm>
#include <chrono>

#include "platform/net/CurlTransfer.h"
#include "platform/net/URLSessionEngine.h"

namespace platform::net {

URLSession::URLSession(URLSessionConfiguration configuration)
    : configuration_(configuration), engine_(std::make_shared<URLSessionEngine>(configuration_)) {}

URLSession::~URLSession() {
    engine_->shutdown();
}

URLSession& URLSession::shared() {
    static URLSession session;
    return session;
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataTaskCompletion completion) {
    return std::make_shared<URLSessionDataTask>(engine_, std::move(request), std::move(completion),
                                                nextIdentifier_++);
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(const URL& url, DataTaskCompletion completion) {
    return dataTask(URLRequest(url), std::move(completion));
}

URLResult URLSession::loadSynchronously(const URLRequest& request) const {
    auto [transfer, error] = CurlTransfer::make(request);
    if (!transfer) return {std::nullopt, std::nullopt, error};
    // A multi handle of its own, so that the idle deadline is watched as the session does.
    CURLM* multi = curl_multi_init();
    if (!multi || curl_multi_add_handle(multi, transfer->handle()) != CURLM_OK) {
        if (multi) curl_multi_cleanup(multi);
        return {std::nullopt, std::nullopt, URLError::make(URLError::Code::unknown, "cannot start")};
    }
    transfer->startClock();
    URLResult result;
    for (;;) {
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        if (CURLMsg* message = curl_multi_info_read(multi, &left); message && message->msg == CURLMSG_DONE) {
            result = transfer->finish(message->data.result);
            break;
        }
        auto now = CurlTransfer::Clock::now();
        if (transfer->idleDeadline() <= now) {
            result = transfer->timedOut();
            break;
        }
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(transfer->idleDeadline() - now).count();
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(wait, 1000)), nullptr);
    }
    curl_multi_remove_handle(multi, transfer->handle());
    curl_multi_cleanup(multi);
    return result;
}

bool URLSession::isDeliveryThread() const {
    return engine_->isDeliveryThread();
}

std::size_t URLSession::tasksInFlight() {
    return URLSessionDataTask::inFlight_.load();
}

}  // namespace platform::net
