#pragma once

#include <memory>

#include "platform/core/Date.h"
#include "platform/core/MainQueue.h"
#include "platform/observe/Publisher.h"

namespace platform::observe {

// Publishes the present instant every `interval` seconds on the main queue,
// while it has subscribers (the platform's autoconnected timer publisher).
class TimerPublisher final : public Publisher<core::Date> {
public:
    explicit TimerPublisher(double interval) : interval_(interval) {}
    static std::shared_ptr<TimerPublisher> every(double interval) {
        return std::make_shared<TimerPublisher>(interval);
    }

    AnyCancellable sink(std::function<void(const core::Date&)> receive) override;

private:
    double interval_;
    std::shared_ptr<PassthroughSubject<core::Date>> subject_ = std::make_shared<PassthroughSubject<core::Date>>();
    std::shared_ptr<core::Timer> timer_;
};

}  // namespace platform::observe
