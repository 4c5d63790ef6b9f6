#pragma once

#include "platform/core/MainQueue.h"

namespace platform::core {

// The main queue of the running program: the default GLib main context, which
// GTK's main loop (or `run()`) drives.
class GLibMainQueue final : public MainQueue {
  public:
    void async(std::function<void()> work) override;
    void asyncAfter(double seconds, std::function<void()> work) override;
    std::unique_ptr<Timer> scheduleRepeating(double interval, std::function<void()> tick) override;
    double now() const override;

    // Runs the default main context until `quit()` (for programs without GTK).
    void run();
    void quit();
};

}  // namespace platform::core
