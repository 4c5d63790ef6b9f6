#pragma once

#include <mutex>

#include "platform/net/PathMonitor.h"

namespace platform::net {

// A path monitor whose status the test (or a demo run) sets. It reports its
// status at `start` and again at every `setStatus`, through the main queue
// like the system monitor.
//
//   auto fake = std::make_unique<FakePathMonitor>(PathStatus::unsatisfied);
//   FakePathMonitor& control = *fake;
//   NetworkMonitor model(std::move(fake));
//   control.setStatus(PathStatus::satisfied);
//   queue->runUntilIdle();
class FakePathMonitor final : public PathMonitor {
  public:
    explicit FakePathMonitor(PathStatus initial = PathStatus::satisfied) : status_(initial) {}

    void start(UpdateHandler handler) override;
    // Reports `status`, also when it equals the current one.
    void setStatus(PathStatus status);
    PathStatus status() const;
    bool isStarted() const;

  private:
    mutable std::mutex mutex_;
    PathStatus status_;
    bool started_ = false;
};

}  // namespace platform::net
