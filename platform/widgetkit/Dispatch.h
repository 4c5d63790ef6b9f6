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

    // Blocks the calling worker thread for `seconds` of the main queue's clock (a manual main
    // queue's virtual clock in tests). Never call it on the main thread.
    static void sleep(double seconds);

  private:
    explicit DispatchQueue(QualityOfService qos) : qos_(qos) {}
    QualityOfService qos_;
};

}  // namespace platform::widgetkit
