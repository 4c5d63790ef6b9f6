#pragma once

#include <functional>

namespace platform::widgetkit {

// Work off the main thread, as a widget's timeline is built: each item runs on a worker thread
// of its own and may block there (a synchronous load).
class DispatchQueue {
  public:
    enum class QualityOfService { background, utility, default_, userInitiated, userInteractive };

    static DispatchQueue global(QualityOfService qos = QualityOfService::default_);
    void async(std::function<void()> work) const;

    // A wait of `seconds` of the main queue's clock (a manual main queue's virtual clock in
    // tests), counted from now: calling the result blocks the calling worker thread until that
    // time has come. Make it where the work is scheduled, call it first thing on the worker,
    // never on the main thread.
    static std::function<void()> sleeper(double seconds);

  private:
    explicit DispatchQueue(QualityOfService qos) : qos_(qos) {}
    QualityOfService qos_;
};

}  // namespace platform::widgetkit
