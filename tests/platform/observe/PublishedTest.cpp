#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimerPublisher.h"
#include "platform/observe/Published.h"

using platform::observe::AnyCancellable;
using platform::observe::ObservableObject;
using platform::observe::Published;

namespace {

class Signals : public ObservableObject {
  public:
    Published<bool> flag{this, false};
    Published<int> number{this, 0};
};

}  // namespace

TEST(PublishedTest, WillChangeComesFirstThenTheValueThenTheStore) {
    Signals signals;
    std::vector<std::string> events;
    auto willChange = signals.objectWillChange.sink(
        [&] { events.push_back("willChange flag=" + std::to_string(signals.flag.get())); });
    auto field = signals.flag.sink([&](const bool& value) {
        events.push_back("value " + std::to_string(value) +
                         " while field=" + std::to_string(signals.flag.get()));
    });
    events.clear();  // the current value delivered at subscription

    signals.flag = true;

    EXPECT_EQ(events, (std::vector<std::string>{"willChange flag=0", "value 1 while field=0"}));
    EXPECT_TRUE(signals.flag.get());
}

TEST(PublishedTest, NewSubscriberReceivesTheCurrentValueAtOnce) {
    Signals signals;
    signals.number = 7;
    std::vector<int> received;
    auto sub = signals.number.sink([&](const int& v) { received.push_back(v); });
    EXPECT_EQ(received, std::vector<int>{7});
}

TEST(PublishedTest, AnEqualAssignmentStillAnnounces) {
    Signals signals;
    int willChanges = 0;
    std::vector<bool> values;
    auto a = signals.objectWillChange.sink([&] { ++willChanges; });
    auto b = signals.flag.sink([&](const bool& v) { values.push_back(v); });
    signals.flag = false;
    signals.flag = false;
    EXPECT_EQ(willChanges, 2);
    EXPECT_EQ(values, (std::vector<bool>{false, false, false}));
}

TEST(PublishedTest, ModifyPublishesOnce) {
    Signals signals;
    int willChanges = 0;
    auto a = signals.objectWillChange.sink([&] { ++willChanges; });
    signals.flag.modify([](bool& v) { v = !v; });
    EXPECT_EQ(willChanges, 1);
    EXPECT_TRUE(signals.flag.get());
}

TEST(PublishedTest, AHandlerThatClearsItsFlagLeavesItCleared) {
    Signals signals;
    int raised = 0;
    auto sub = signals.flag.sink([&](const bool& v) {
        if (!v) return;
        ++raised;
        signals.flag = false;
    });
    signals.flag = true;
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(signals.flag.get());
}

TEST(PublishedTest, DroppingTheHandleEndsTheSubscription) {
    Signals signals;
    int count = 0;
    {
        auto sub = signals.number.sink([&](const int&) { ++count; });
        signals.number = 1;
    }
    signals.number = 2;
    EXPECT_EQ(count, 2);  // the current value and the first assignment
}

TEST(PublishedTest, ASubscriptionCancelledDuringDeliveryReceivesNothingMore) {
    Signals signals;
    std::vector<std::string> events;
    AnyCancellable second;
    auto first = signals.number.sink([&](const int& v) {
        if (v == 1) second.cancel();
        events.push_back("first " + std::to_string(v));
    });
    second = signals.number.sink([&](const int& v) { events.push_back("second " + std::to_string(v)); });
    events.clear();
    signals.number = 1;
    EXPECT_EQ(events, std::vector<std::string>{"first 1"});
}

TEST(PublishedTest, SubscriptionsMayOutliveTheModel) {
    AnyCancellable sub;
    {
        Signals signals;
        sub = signals.number.sink([](const int&) {});
    }
    sub.cancel();  // must not touch the destroyed model
    SUCCEED();
}

TEST(TimerPublisherTest, TicksOnTheMainQueueWhileSubscribed) {
    auto queue = platform::core::ManualMainQueue::installNew();
    auto timer = platform::core::TimerPublisher::every(1.0);
    int ticks = 0;
    {
        auto sub = timer->sink([&](const platform::core::Date&) { ++ticks; });
        queue->advance(3.5);
        EXPECT_EQ(ticks, 3);
    }
    queue->advance(5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(queue->pendingCount(), 0u);
}
