#pragma once

#include <memory>

#include "platform/core/MainQueue.h"
#include "platform/widgetkit/PluginABI.h"

namespace platform::widgetkit {

// A plug-in's main queue: every item goes to the host's main thread through its services, and
// the time is the host's main-queue clock, so a host on a manual queue drives its plug-ins too.
class HostMainQueue final : public core::MainQueue {
  public:
    explicit HostMainQueue(const StratovaneHostServices& services) : services_(services) {}

    void async(std::function<void()> work) override { asyncAfter(0, std::move(work)); }
    void asyncAfter(double seconds, std::function<void()> work) override;
    std::unique_ptr<core::Timer> scheduleRepeating(double interval, std::function<void()> tick) override;
    double now() const override { return services_.monotonic_now(services_.context); }

  private:
    StratovaneHostServices services_;
};

}  // namespace platform::widgetkit
