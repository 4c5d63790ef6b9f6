#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/net/FakePathMonitor.h"
#include "state/NetworkMonitor.h"

using platform::net::FakePathMonitor;
using platform::net::PathStatus;

TEST(NetworkMonitorTest, FollowsEachReportInOrderAndAnnouncesEveryOne) {
    auto queue = platform::core::ManualMainQueue::installNew();
    auto fake = std::make_unique<FakePathMonitor>(PathStatus::satisfied);
    FakePathMonitor& paths = *fake;
    NetworkMonitor monitor(std::move(fake));
    std::vector<bool> seen;
    auto sub = monitor.objectWillChange.sink([&] { seen.push_back(monitor.isConnected); });

    EXPECT_FALSE(monitor.isConnected);  // before the first report is handed over
    queue->runUntilIdle();
    EXPECT_TRUE(monitor.isConnected);

    paths.setStatus(PathStatus::unsatisfied);
    paths.setStatus(PathStatus::requiresConnection);
    paths.setStatus(PathStatus::satisfied);
    paths.setStatus(PathStatus::satisfied);
    queue->runUntilIdle();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_TRUE(monitor.isConnected);
}

TEST(NetworkMonitorTest, AReportAfterTheModelIsGoneIsDropped) {
    auto queue = platform::core::ManualMainQueue::installNew();
    {
        auto fake = std::make_unique<FakePathMonitor>(PathStatus::satisfied);
        NetworkMonitor monitor(std::move(fake));
    }
    EXPECT_NO_FATAL_FAILURE(queue->runUntilIdle());
}
