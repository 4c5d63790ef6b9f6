#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "NetTestSupport.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/net/URLSession.h"
#include "support/LoopbackHttpServer.h"
#include "support/QueueDraining.h"

using net_test::Catcher;
using net_test::requestFor;
using platform::core::ManualMainQueue;
using platform::net::URL;
using platform::net::URLRequest;
using platform::net::URLSession;
using platform::net::URLSessionDataTask;
using testing_support::LoopbackHttpServer;
using testing_support::waitUntil;

namespace {

std::size_t inFlight() {
    return URLSession::tasksInFlight();
}

bool landed() {
    return waitUntil([] { return inFlight() == 0; });
}

class URLSessionInFlightTest : public ::testing::Test {
  protected:
    void SetUp() override {
        http.server().Get("/echo", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("echo", "text/plain");
        });
        http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowArrivals;
            http.holdUntilReleased();
            res.set_content("late", "text/plain");
        });
        http.start();
        // The completions of the program's earlier tests may still be returning.
        ASSERT_TRUE(landed());
    }

    bool waitForSlowArrivals(int count) {
        return waitUntil([this, count] { return slowArrivals >= count; });
    }

    std::atomic<int> slowArrivals{0};
    LoopbackHttpServer http;
    URLSession session;
};

TEST_F(URLSessionInFlightTest, ATaskIsInFlightUntilItsCompletionHasReturned) {
    auto queue = ManualMainQueue::installNew();
    std::promise<void> entered;
    std::promise<void> leave;
    std::shared_future<void> mayLeave = leave.get_future().share();
    std::atomic<bool> returned{false};
    bool handled = false;
    auto task = session.dataTask(requestFor(http.url("/echo")), [&](auto data, auto, auto) {
        EXPECT_EQ(data, "echo");
        platform::core::mainAsync([&] { handled = true; });
        entered.set_value();
        mayLeave.wait();
        returned = true;
    });
    EXPECT_EQ(inFlight(), 0u) << "a task not resumed is not in flight";
    task->resume();
    EXPECT_EQ(inFlight(), 1u) << "in flight from resume()";

    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(inFlight(), 1u) << "still in flight while its completion runs";
    leave.set_value();

    ASSERT_TRUE(landed());
    EXPECT_TRUE(returned) << "out of the count only once the completion has returned";
    EXPECT_EQ(queue->runUntilIdle(), 1) << "what the completion posted is on the main queue";
    EXPECT_TRUE(handled);
}

TEST_F(URLSessionInFlightTest, EveryWayATaskEndsTakesItOutOfTheCount) {
    testing_support::DroppingServer dropping;
    const std::string failures[] = {
        "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/",  // refused
        "http://127.0.0.1:" + std::to_string(dropping.port()) + "/",  // dropped without a reply
        "ftp://127.0.0.1/file",                                       // never sent
    };
    for (const std::string& address : failures) {
        Catcher failed;
        // A failure may come back at once: its completion waits until the count is read.
        std::promise<void> counted;
        std::shared_future<void> mayReturn = counted.get_future().share();
        session
            .dataTask(requestFor(address),
                      [mayReturn, caught = failed.completion()](auto data, auto response, auto error) {
                          mayReturn.wait_for(std::chrono::seconds(30));
                          caught(std::move(data), std::move(response), std::move(error));
                      })
            ->resume();
        EXPECT_EQ(inFlight(), 1u) << address;
        counted.set_value();
        auto delivery = failed.wait();
        ASSERT_TRUE(delivery) << address;
        EXPECT_TRUE(delivery->error) << address;
        EXPECT_TRUE(landed()) << address;
    }

    {
        SCOPED_TRACE("cancelled before it was resumed: it still calls back");
        Catcher suspended;
        std::promise<void> counted;
        std::shared_future<void> mayReturn = counted.get_future().share();
        auto task = session.dataTask(
            requestFor(http.url("/echo")),
            [mayReturn, caught = suspended.completion()](auto data, auto response, auto error) {
                mayReturn.wait_for(std::chrono::seconds(30));
                caught(std::move(data), std::move(response), std::move(error));
            });
        task->cancel();
        EXPECT_EQ(inFlight(), 1u);
        task->resume();  // too late: counted once
        EXPECT_EQ(inFlight(), 1u);
        counted.set_value();
        ASSERT_TRUE(suspended.wait());
        EXPECT_TRUE(landed());
    }
    {
        SCOPED_TRACE("neither resumed nor cancelled: it never calls back");
        auto task = session.dataTask(requestFor(http.url("/echo")), [](auto, auto, auto) {});
        EXPECT_EQ(inFlight(), 0u);
    }
    {
        SCOPED_TRACE("dropped with its session");
        std::atomic<int> calls{0};
        std::shared_ptr<URLSessionDataTask> orphan;
        {
            URLSession shortLived;
            shortLived.dataTask(requestFor(http.url("/slow")), [&](auto, auto, auto) { ++calls; })->resume();
            orphan = shortLived.dataTask(requestFor(http.url("/echo")), [&](auto, auto, auto) { ++calls; });
            ASSERT_TRUE(waitForSlowArrivals(1));
            EXPECT_EQ(inFlight(), 1u);
        }
        EXPECT_EQ(inFlight(), 0u) << "the session's end drops its running task";
        orphan->resume();  // its session is gone: nothing runs
        EXPECT_EQ(inFlight(), 0u);
        EXPECT_EQ(calls, 0);
    }
    {
        SCOPED_TRACE("cancelled while running");
        Catcher running;
        auto task = session.dataTask(requestFor(http.url("/slow")), running.completion());
        task->resume();
        ASSERT_TRUE(waitForSlowArrivals(2));
        EXPECT_EQ(inFlight(), 1u);
        task->cancel();
        ASSERT_TRUE(running.wait());
        EXPECT_TRUE(landed());
    }
    http.release();
}

}  // namespace
