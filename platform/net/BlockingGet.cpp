#include "platform/net/BlockingGet.h"

#include <cmath>

#include "platform/net/CurlTransfer.h"

namespace platform::net {

URLResult blockingGet(const URL& url, double totalTimeout) {
    URLRequest request(url);
    request.timeoutInterval = totalTimeout;
    auto [transfer, error] = CurlTransfer::make(request);
    if (!transfer) return {std::nullopt, std::nullopt, error};
    const long millis = std::isfinite(totalTimeout) && totalTimeout > 0
                            ? static_cast<long>(std::ceil(totalTimeout * 1000))
                            : 60000L;
    curl_easy_setopt(transfer->handle(), CURLOPT_TIMEOUT_MS, millis);
    return transfer->finish(curl_easy_perform(transfer->handle()));
}

}  // namespace platform::net
