#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/ManualMainQueue.h"

using platform::core::Clock;
using platform::core::Date;
using platform::core::ManualMainQueue;

TEST(ManualMainQueueTest, AsyncRunsInOrderOnlyWhenDrained) {
    auto queue = ManualMainQueue::installNew();
    std::vector<int> order;
    queue->async([&] { order.push_back(1); });
    queue->async([&] {
        order.push_back(2);
        queue->async([&] { order.push_back(4); });
    });
    queue->async([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue->runUntilIdle(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ManualMainQueueTest, RunOnceRunsOneItem) {
    auto queue = ManualMainQueue::installNew();
    int count = 0;
    queue->async([&] { ++count; });
    queue->async([&] { ++count; });
    EXPECT_TRUE(queue->runOnce());
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(queue->runOnce());
    EXPECT_FALSE(queue->runOnce());
}

TEST(ManualMainQueueTest, AsyncAfterWaitsForTheVirtualClock) {
    auto queue = ManualMainQueue::installNew();
    std::vector<std::string> order;
    queue->asyncAfter(1.0, [&] { order.push_back("1s at " + std::to_string(queue->now())); });
    queue->asyncAfter(0.5, [&] {
        order.push_back("0.5s");
        queue->asyncAfter(0.25, [&] { order.push_back("0.75s"); });
    });
    queue->runUntilIdle();
    EXPECT_TRUE(order.empty());
    queue->advance(0.9);
    EXPECT_EQ(order, (std::vector<std::string>{"0.5s", "0.75s"}));
    queue->advance(0.1);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2].rfind("1s at 1.0", 0), 0u);
    EXPECT_DOUBLE_EQ(queue->now(), 1.0);
}

TEST(ManualMainQueueTest, EqualDueTimesKeepPostingOrder) {
    auto queue = ManualMainQueue::installNew();
    std::vector<int> order;
    queue->asyncAfter(2, [&] { order.push_back(1); });
    queue->asyncAfter(2, [&] { order.push_back(2); });
    queue->advance(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ManualMainQueueTest, RepeatingTimerFiresEachIntervalUntilInvalidated) {
    auto queue = ManualMainQueue::installNew();
    int ticks = 0;
    auto timer = queue->scheduleRepeating(1.0, [&] { ++ticks; });
    queue->advance(0.99);
    EXPECT_EQ(ticks, 0);
    queue->advance(4.01);
    EXPECT_EQ(ticks, 5);
    timer->invalidate();
    queue->advance(10);
    EXPECT_EQ(ticks, 5);
}

TEST(ManualMainQueueTest, DroppingATimerStopsIt) {
    auto queue = ManualMainQueue::installNew();
    int ticks = 0;
    {
        auto timer = queue->scheduleRepeating(1.0, [&] { ++ticks; });
        queue->advance(2);
    }
    queue->advance(5);
    EXPECT_EQ(ticks, 2);
}

TEST(ManualMainQueueTest, AsyncFromAnotherThreadIsQueued) {
    auto queue = ManualMainQueue::installNew();
    int value = 0;
    std::thread worker([&] { queue->async([&] { value = 42; }); });
    worker.join();
    queue->runUntilIdle();
    EXPECT_EQ(value, 42);
}

// A test waits on the queue for what another thread posts: the wait ends with the post, whatever
// else is queued for later, and the clock stays where it was.
TEST(ManualMainQueueTest, AWaitEndsWhenAnotherThreadPosts) {
    auto queue = ManualMainQueue::installNew();
    std::vector<std::string> ran;
    queue->asyncAfter(1, [&] { ran.push_back("later"); });
    std::thread worker([&] { queue->async([&] { ran.push_back("posted"); }); });
    queue->waitUntilDue();
    worker.join();
    queue->runUntilIdle();
    EXPECT_EQ(ran, std::vector<std::string>{"posted"});
    EXPECT_DOUBLE_EQ(queue->now(), 0);
    // What is due already ends the wait at once.
    queue->async([&] { ran.push_back("waiting"); });
    queue->waitUntilDue();
    EXPECT_EQ(queue->runUntilIdle(), 1);
}

TEST(ManualMainQueueTest, AdvanceMovesAPinnedWallClock) {
    auto queue = ManualMainQueue::installNew();
    Clock::pin(Date{1000});
    double seenAt = 0;
    queue->asyncAfter(300, [&] { seenAt = Clock::now().timeIntervalSince1970; });
    queue->advance(301);
    EXPECT_DOUBLE_EQ(seenAt, 1300);
    EXPECT_DOUBLE_EQ(Clock::now().timeIntervalSince1970, 1301);
    Clock::unpin();
}
