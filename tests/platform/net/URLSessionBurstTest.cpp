// A burst of concurrent tasks on the shared session against the devserver: the session keeps
// a few connections to the host and queues the rest on them, so every task completes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/URLSession.h"
#include "support/DevserverFixture.h"

using platform::net::URL;
using platform::net::URLRequest;
using platform::net::URLSession;

namespace {

// The kinds of request the dashboard sends at once: conditions, forecasts, air quality and a
// backend form, for a spread of places.
struct BurstRequest {
    URLRequest request;
    std::string expected;  // a fragment of the reply's body
};

BurstRequest burstRequest(const std::string& base, int i) {
    std::string place = std::to_string(35 + i % 20) + ".5," + std::to_string(i % 30 - 10) + ".25";
    auto request = [](const std::string& address) {
        auto url = URL::parse(address);
        EXPECT_TRUE(url) << address;
        return URLRequest(*url);
    };
    switch (i % 4) {
        case 0:
            return {request(base + "current?access_key=devserver-weatherstack-key&query=" + place),
                    "\"current\""};
        case 1:
            return {request(base + "forecast?access_key=devserver-weatherstack-key&query=" + place +
                            "&forecast_days=3&hourly=1&interval=3"),
                    "\"forecast\""};
        case 2:
            return {request(base + "v1/current.json?key=devserver-weatherapi-key&q=" + place + "&aqi=yes"),
                    "\"air_quality\""};
        default: {
            URLRequest form = request(base + "api/1_7/components.php");
            form.httpMethod = "POST";
            form.httpBody = "os=iOS";
            return {form, "\"response\":1"};
        }
    }
}

// What the completions of one burst saw; shared with them, so that a test that gives up waiting
// leaves nothing dangling.
struct Burst {
    struct Outcome {
        std::atomic<int> calls{0};
        int status = 0;
        bool onDeliveryThread = false;
        std::string body;
    };
    explicit Burst(int count) : outcomes(count) {}
    std::vector<Outcome> outcomes;
    std::mutex mutex;
    std::condition_variable changed;
    int finished = 0;
};

class URLSessionBurstTest : public testing_support::DevserverSuite {};

TEST_F(URLSessionBurstTest, AThousandConcurrentTasksAllCompleteOnceWithTheirReplies) {
    ASSERT_TRUE(devserver().reset());
    constexpr int kCount = 1000;
    auto burst = std::make_shared<Burst>(kCount);
    std::vector<std::string> expected;
    auto& session = URLSession::shared();
    for (int i = 0; i < kCount; ++i) {
        BurstRequest next = burstRequest(devserver().baseUrl(), i);
        expected.push_back(next.expected);
        session
            .dataTask(std::move(next.request),
                      [burst, i, &session](auto data, auto response, auto error) {
                          auto& outcome = burst->outcomes[i];
                          if (++outcome.calls == 1) {
                              outcome.status = response ? response->statusCode : 0;
                              outcome.onDeliveryThread = session.isDeliveryThread();
                              outcome.body = data ? *data : error ? error->description : "";
                          }
                          std::lock_guard lock(burst->mutex);
                          ++burst->finished;
                          burst->changed.notify_all();
                      })
            ->resume();
    }
    {
        std::unique_lock lock(burst->mutex);
        // The bound only keeps a broken build from hanging.
        ASSERT_TRUE(
            burst->changed.wait_for(lock, std::chrono::minutes(4), [&] { return burst->finished >= kCount; }))
            << burst->finished << " of " << kCount << " completed";
    }
    int failures = 0;
    for (int i = 0; i < kCount && failures < 10; ++i) {
        const auto& outcome = burst->outcomes[i];
        bool good = outcome.calls == 1 && outcome.status == 200 && outcome.onDeliveryThread &&
                    outcome.body.find(expected[i]) != std::string::npos;
        if (!good) ++failures;
        EXPECT_TRUE(good) << "task " << i << ": " << outcome.calls << " calls, status " << outcome.status
                          << ", " << outcome.body.substr(0, 200);
    }
    // Each request reached the server once: no task was sent twice.
    std::istringstream log(devserver().requestLog());
    int served = 0;
    for (std::string line; std::getline(log, line);) served += line.find("/__control/") == std::string::npos;
    EXPECT_EQ(served, kCount);
}

}  // namespace
