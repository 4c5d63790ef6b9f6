#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/net/GioPathMonitor.h"

using platform::core::ManualMainQueue;
using platform::net::GioPathMonitor;
using platform::net::NetworkPath;
using platform::net::PathStatus;

TEST(GioPathMonitorTest, MapsGioConnectivityToPathStatus) {
    struct Case {
        bool available;
        GNetworkConnectivity connectivity;
        PathStatus status;
    };
    const Case cases[] = {
        {true, G_NETWORK_CONNECTIVITY_FULL, PathStatus::satisfied},
        {true, G_NETWORK_CONNECTIVITY_LIMITED, PathStatus::satisfied},
        {true, G_NETWORK_CONNECTIVITY_PORTAL, PathStatus::requiresConnection},
        {true, G_NETWORK_CONNECTIVITY_LOCAL, PathStatus::unsatisfied},
        {false, G_NETWORK_CONNECTIVITY_FULL, PathStatus::unsatisfied},
        {false, G_NETWORK_CONNECTIVITY_LOCAL, PathStatus::unsatisfied},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GioPathMonitor::statusFor(c.available, c.connectivity), c.status)
            << c.available << " " << c.connectivity;
    }
}

// The real monitor of this machine: whatever its network, the current path is
// reported once at start and at every change signal, on the main queue, and
// nothing after cancel.
TEST(GioPathMonitorTest, ReportsTheCurrentPathOnceAtStart) {
    auto queue = ManualMainQueue::installNew();
    std::vector<NetworkPath> seen;
    GioPathMonitor monitor;
    monitor.start([&](NetworkPath path) { seen.push_back(path); });
    EXPECT_TRUE(seen.empty());
    queue->runUntilIdle();
    ASSERT_EQ(seen.size(), 1u);
    GNetworkMonitor* gio = g_network_monitor_get_default();
    EXPECT_EQ(seen[0].status, GioPathMonitor::statusFor(g_network_monitor_get_network_available(gio),
                                                        g_network_monitor_get_connectivity(gio)));

    // A change signal (as GIO emits it when the network goes away) is reported too.
    g_signal_emit_by_name(gio, "network-changed", FALSE);
    EXPECT_EQ(seen.size(), 1u);
    queue->runUntilIdle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].status, PathStatus::unsatisfied);

    monitor.cancel();
    monitor.cancel();
    g_signal_emit_by_name(gio, "network-changed", TRUE);
    queue->runUntilIdle();
    EXPECT_EQ(seen.size(), 2u);
}
