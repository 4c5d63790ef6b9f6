#pragma once

#include <gio/gio.h>

#include "platform/net/PathMonitor.h"

namespace platform::net {

// The system's path monitor over GIO's GNetworkMonitor: the current path at
// `start`, then a report at every "network-changed" signal (emitted on the
// GLib main context, which in the app is the main loop).
class GioPathMonitor final : public PathMonitor {
  public:
    GioPathMonitor() = default;
    ~GioPathMonitor() override;

    void start(UpdateHandler handler) override;
    void cancel() override;

    // How GIO's view of the network maps to a path status: a path is
    // satisfied when the network is available with full or limited
    // connectivity, needs a connection behind a captive portal, and is
    // unsatisfied otherwise.
    static PathStatus statusFor(bool networkAvailable, GNetworkConnectivity connectivity);

  private:
    static void onChanged(GNetworkMonitor* monitor, gboolean available, gpointer self);
    NetworkPath currentPath() const;

    GNetworkMonitor* monitor_ = nullptr;
    gulong signal_ = 0;
};

}  // namespace platform::net
