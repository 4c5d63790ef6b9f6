#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/net/FakePathMonitor.h"

using platform::core::ManualMainQueue;
using platform::net::FakePathMonitor;
using platform::net::NetworkPath;
using platform::net::PathStatus;

namespace {

struct Recorder {
    std::vector<PathStatus> seen;
    platform::net::PathMonitor::UpdateHandler handler() {
        return [this](NetworkPath path) { seen.push_back(path.status); };
    }
};

}  // namespace

TEST(FakePathMonitorTest, ReportsTheStatusAtStartOnlyThroughTheMainQueue) {
    auto queue = ManualMainQueue::installNew();
    FakePathMonitor monitor(PathStatus::unsatisfied);
    Recorder recorder;
    monitor.setStatus(PathStatus::satisfied);  // before start: nothing is reported
    monitor.start(recorder.handler());
    EXPECT_TRUE(recorder.seen.empty());
    queue->runUntilIdle();
    EXPECT_EQ(recorder.seen, (std::vector<PathStatus>{PathStatus::satisfied}));
}

TEST(FakePathMonitorTest, TransitionsArriveInOrderIncludingRepeats) {
    auto queue = ManualMainQueue::installNew();
    FakePathMonitor monitor(PathStatus::unsatisfied);
    Recorder recorder;
    monitor.start(recorder.handler());
    const std::vector<PathStatus> changes = {PathStatus::satisfied, PathStatus::unsatisfied,
                                             PathStatus::requiresConnection, PathStatus::satisfied,
                                             PathStatus::satisfied};
    for (PathStatus status : changes) monitor.setStatus(status);
    EXPECT_TRUE(recorder.seen.empty());
    queue->runUntilIdle();
    std::vector<PathStatus> expected = {PathStatus::unsatisfied};
    expected.insert(expected.end(), changes.begin(), changes.end());
    EXPECT_EQ(recorder.seen, expected);
    EXPECT_EQ(monitor.status(), PathStatus::satisfied);
}

TEST(FakePathMonitorTest, CancelAndDestructionDropPendingReports) {
    auto queue = ManualMainQueue::installNew();
    Recorder recorder;
    {
        FakePathMonitor monitor;
        monitor.start(recorder.handler());
        queue->runUntilIdle();
        monitor.setStatus(PathStatus::unsatisfied);
        monitor.cancel();
        monitor.setStatus(PathStatus::satisfied);
        queue->runUntilIdle();
        EXPECT_EQ(recorder.seen, (std::vector<PathStatus>{PathStatus::satisfied}));
    }
    {
        auto monitor = std::make_unique<FakePathMonitor>();
        monitor->start(recorder.handler());
        monitor.reset();  // a report is still queued
    }
    queue->runUntilIdle();
    EXPECT_EQ(recorder.seen.size(), 1u);
}
