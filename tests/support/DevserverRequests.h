#pragma once

#include <cstddef>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"

namespace testing_support {

// How many requests to `path` the devserver has logged so far.
inline std::size_t requestCount(const DevserverFixture& server, const std::string& path) {
    std::string log = server.requestLog();
    std::size_t count = 0;
    for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
    return count;
}

// The devserver's log line of the last request to `path`; empty when there was none.
inline std::string lastRequestLine(const DevserverFixture& server, const std::string& path) {
    const std::string log = server.requestLog();
    const auto at = log.rfind(path);
    if (at == std::string::npos) return {};
    const auto start = log.rfind('\n', at);
    return log.substr(start == std::string::npos ? 0 : start + 1, log.find('\n', at) - (start + 1));
}

// Waits until the devserver has logged `count` requests to `path` and their replies have been
// handled to the end: no URL task left in flight and nothing due on the queue (drainUntilQuiet).
// What a reply brings, or that it brings nothing, is then there to be checked.
inline bool drainAfterRequests(platform::core::ManualMainQueue& queue, const DevserverFixture& server,
                               const std::string& path, std::size_t count) {
    return drainUntilQuiet(queue, [&] { return requestCount(server, path) >= count; });
}

}  // namespace testing_support
