#pragma once

#include <memory>

#include "platform/net/PathMonitor.h"
#include "platform/observe/ObservableObject.h"

// Whether the device has a usable network path. One instance lives as long as
// the app; the login screen shows its globe while `isConnected` is true.
// Each path report is handed to the main queue in order; there the value is
// stored first and the change announced after, so observers redraw with it.
class NetworkMonitor : public platform::observe::ObservableObject {
  public:
    // Watches the system's network paths.
    NetworkMonitor();
    // Watches the given monitor (a fake in tests).
    explicit NetworkMonitor(std::unique_ptr<platform::net::PathMonitor> monitor);

    // False until the first path report arrives.
    bool isConnected = false;

  private:
    void start();

    std::unique_ptr<platform::net::PathMonitor> networkMonitor_;
};
