#include "platform/net/GioPathMonitor.h"

namespace platform::net {

GioPathMonitor::~GioPathMonitor() {
    cancel();
}

PathStatus GioPathMonitor::statusFor(bool networkAvailable, GNetworkConnectivity connectivity) {
    if (!networkAvailable) return PathStatus::unsatisfied;
    switch (connectivity) {
        case G_NETWORK_CONNECTIVITY_FULL:
        case G_NETWORK_CONNECTIVITY_LIMITED:
            return PathStatus::satisfied;
        case G_NETWORK_CONNECTIVITY_PORTAL:
            return PathStatus::requiresConnection;
        case G_NETWORK_CONNECTIVITY_LOCAL:
            break;
    }
    return PathStatus::unsatisfied;
}

void GioPathMonitor::start(UpdateHandler handler) {
    if (monitor_) return;
    // The default monitor belongs to GIO; keep a reference while we listen.
    monitor_ = G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()));
    begin(std::move(handler));
    signal_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(&GioPathMonitor::onChanged), this);
    report(currentPath());
}

void GioPathMonitor::cancel() {
    PathMonitor::cancel();
    if (!monitor_) return;
    if (signal_) g_signal_handler_disconnect(monitor_, signal_);
    signal_ = 0;
    g_object_unref(monitor_);
    monitor_ = nullptr;
}

NetworkPath GioPathMonitor::currentPath() const {
    return {statusFor(g_network_monitor_get_network_available(monitor_),
                      g_network_monitor_get_connectivity(monitor_))};
}

void GioPathMonitor::onChanged(GNetworkMonitor* monitor, gboolean available, gpointer self) {
    auto* me = static_cast<GioPathMonitor*>(self);
    me->report({statusFor(available, g_network_monitor_get_connectivity(monitor))});
}

}  // namespace platform::net
