#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/NetworkPath.h"

namespace platform::net {

// Watches the device's network path. After `start`, the monitor reports the
// current path once and then every change; each report reaches the handler
// on the main queue (platform::core::mainAsync), in the order of the reports.
// A report that repeats the previous status is delivered all the same.
//
//   auto monitor = PathMonitor::makeSystem();   // or a FakePathMonitor in tests
//   monitor->start([this](NetworkPath path) {
//       isConnected = path.status == PathStatus::satisfied;
//   });
//
// `cancel` (or destroying the monitor) stops the reports; one already posted
// to the main queue is dropped rather than delivered.
class PathMonitor {
  public:
    using UpdateHandler = std::function<void(NetworkPath)>;

    PathMonitor();
    virtual ~PathMonitor();
    PathMonitor(const PathMonitor&) = delete;
    PathMonitor& operator=(const PathMonitor&) = delete;

    // Starts the reports; call once.
    virtual void start(UpdateHandler handler) = 0;
    virtual void cancel();

    // The system's monitor (GIO's network monitor).
    static std::unique_ptr<PathMonitor> makeSystem();

  protected:
    // Sends `path` to the handler through the main queue; nothing before
    // `begin` or after `cancel`. Safe from any thread.
    void report(NetworkPath path);
    // Stores the handler and lets reports through.
    void begin(UpdateHandler handler);

  private:
    struct Channel {
        std::atomic<bool> open{false};
        UpdateHandler handler;
    };
    std::shared_ptr<Channel> channel_;
};

}  // namespace platform::net
