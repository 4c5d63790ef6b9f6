#include "platform/widgetkit/HostMainQueue.h"

#include <atomic>
#include <functional>

namespace platform::widgetkit {

namespace {

void runWork(void* context) {
    auto* work = static_cast<std::function<void()>*>(context);
    (*work)();
    delete work;
}

void dropWork(void* context) {
    delete static_cast<std::function<void()>*>(context);
}

class HostTimer final : public core::Timer {
  public:
    explicit HostTimer(std::shared_ptr<std::atomic<bool>> valid) : valid_(std::move(valid)) {}
    ~HostTimer() override { invalidate(); }
    void invalidate() override { *valid_ = false; }
    bool isValid() const override { return *valid_; }

  private:
    std::shared_ptr<std::atomic<bool>> valid_;
};

}  // namespace

void HostMainQueue::asyncAfter(double seconds, std::function<void()> work) {
    services_.post_to_main(services_.context, seconds, runWork, dropWork,
                           new std::function<void()>(std::move(work)));
}

std::unique_ptr<core::Timer> HostMainQueue::scheduleRepeating(double interval, std::function<void()> tick) {
    auto valid = std::make_shared<std::atomic<bool>>(true);
    auto repeat = std::make_shared<std::function<void()>>();
    *repeat = [this, interval, tick, valid, weak = std::weak_ptr<std::function<void()>>(repeat)] {
        if (!*valid) return;
        tick();
        if (auto next = weak.lock(); next && *valid) asyncAfter(interval, [next] { (*next)(); });
    };
    // The chain holds itself through the queued items; it ends once invalidated.
    asyncAfter(interval, [repeat] { (*repeat)(); });
    return std::make_unique<HostTimer>(valid);
}

}  // namespace platform::widgetkit
