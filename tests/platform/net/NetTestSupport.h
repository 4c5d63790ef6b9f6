#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/URL.h"
#include "platform/net/URLSession.h"

namespace net_test {

// A request for an address the test spells out (a test fails when it does not parse).
inline platform::net::URLRequest requestFor(const std::string& address) {
    auto url = platform::net::URL::parse(address);
    EXPECT_TRUE(url) << address;
    return platform::net::URLRequest(url.value());
}

// What one completion received, and on which thread.
struct Delivery {
    std::optional<std::string> data;
    std::optional<platform::net::HTTPURLResponse> response;
    std::optional<platform::net::URLError> error;
    std::thread::id thread;
};

// A completion that hands its values to a future the test waits on.
class Catcher {
  public:
    platform::net::DataTaskCompletion completion() {
        return [promise = promise_](std::optional<std::string> data,
                                    std::optional<platform::net::HTTPURLResponse> response,
                                    std::optional<platform::net::URLError> error) {
            promise->set_value(
                {std::move(data), std::move(response), std::move(error), std::this_thread::get_id()});
        };
    }
    // Waits for the completion; the bound only keeps a broken build from hanging.
    std::optional<Delivery> wait() {
        if (future_.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return std::nullopt;
        return future_.get();
    }

  private:
    std::shared_ptr<std::promise<Delivery>> promise_ = std::make_shared<std::promise<Delivery>>();
    std::future<Delivery> future_ = promise_->get_future();
};

// Runs `request` on `session` and waits for its completion.
inline std::optional<Delivery> load(platform::net::URLSession& session, platform::net::URLRequest request) {
    Catcher catcher;
    session.dataTask(std::move(request), catcher.completion())->resume();
    return catcher.wait();
}

}  // namespace net_test
