#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customizations/ChangeQueue.h"

TEST(ChangeQueueTest, SendsOneAtATimeInTheOrderMade) {
    auto queue = std::make_shared<ChangeQueue>();
    std::vector<std::string> sent;
    std::vector<std::function<void()>> pending;
    auto request = [&](std::string name) {
        return [&, name](std::function<void()> settled) {
            sent.push_back(name);
            pending.push_back(std::move(settled));
        };
    };
    queue->enqueue(request("delete B"));
    queue->enqueue(request("move A"));
    queue->enqueue(request("delete C"));
    EXPECT_EQ(sent, std::vector<std::string>{"delete B"});

    pending[0]();  // answered
    pending[0]();  // a second settlement of the same request sends nothing more
    EXPECT_EQ(sent, (std::vector<std::string>{"delete B", "move A"}));
    pending[1]();  // no answer: the next goes all the same
    EXPECT_EQ(sent, (std::vector<std::string>{"delete B", "move A", "delete C"}));
    pending[2]();
    EXPECT_FALSE(queue->busy());
    queue->enqueue(request("move D"));  // an idle queue sends at once
    EXPECT_EQ(sent.back(), "move D");
}

TEST(ChangeQueueTest, RequestsInFlightKeepTheQueueAfterItsOwnerLetGo) {
    std::vector<std::string> sent;
    std::function<void()> settle;
    {
        auto queue = std::make_shared<ChangeQueue>();
        queue->enqueue([&](std::function<void()> settled) {
            sent.push_back("first");
            settle = std::move(settled);
        });
        queue->enqueue([&](std::function<void()>) { sent.push_back("second"); });
    }
    settle();
    EXPECT_EQ(sent, (std::vector<std::string>{"first", "second"}));
}
