#pragma once

#include <memory>

#include "platform/core/Date.h"
#include "platform/core/MainQueue.h"
#include "platform/observe/Publisher.h"

namespace platform::core {

// Publishes the present instant every `interval` seconds on the main queue,
// while it has subscribers (the platform's autoconnected timer publisher).
class TimerPublisher final : public observe::Publisher<core::Date> {
  public:
    explicit TimerPublisher(double interval) : interval_(interval) {}
    static std::shared_ptr<TimerPublisher> every(double interval) {
        return std::make_shared<TimerPublisher>(interval);
    }

    observe::AnyCancellable sink(std::function<void(const core::Date&)> receive) override;

  private:
    double interval_;
    std::shared_ptr<observe::PassthroughSubject<core::Date>> subject_ =
        std::make_shared<observe::PassthroughSubject<core::Date>>();
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace platform::core
