#include "platform/net/URLSession.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/URLSessionEngine.h"

namespace platform::net {

URLSession::URLSession() : engine_(std::make_shared<URLSessionEngine>()) {}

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
    CURLcode code = curl_easy_perform(transfer->handle());
    return transfer->finish(code);
}

bool URLSession::isDeliveryThread() const {
    return engine_->isDeliveryThread();
}

}  // namespace platform::net
