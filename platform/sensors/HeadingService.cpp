#include "platform/sensors/HeadingService.h"

#include <algorithm>

#include "platform/core/MainQueue.h"
#include "platform/sensors/SensorProxyHeadingService.h"
#include "platform/sensors/SensorSettings.h"
#include "platform/sensors/SimulatedHeadingService.h"

namespace platform::sensors {

namespace {

std::shared_ptr<HeadingService>& installed() {
    static std::shared_ptr<HeadingService> service;
    return service;
}

}  // namespace

// What a token holds: the observer, and the service to tell when it goes.
struct HeadingService::Entry {
    std::shared_ptr<Observer> observer;
    std::weak_ptr<HeadingService> service;
    ~Entry() {
        if (auto s = service.lock()) s->dropped();
    }
};

std::shared_ptr<HeadingService> HeadingService::shared() {
    auto& service = installed();
    if (!service) {
        if (SensorSettings::simulated())
            service = std::make_shared<SimulatedHeadingService>();
        else
            service = std::make_shared<SensorProxyHeadingService>();
    }
    return service;
}

void HeadingService::install(std::shared_ptr<HeadingService> service) {
    installed() = std::move(service);
}

HeadingService::Token HeadingService::observe(Observer observer) {
    auto entry = std::make_shared<Entry>();
    entry->observer = std::make_shared<Observer>(std::move(observer));
    entry->service = weak_from_this();
    observers_.push_back(entry->observer);
    if (++active_ == 1) {
        claim();
    } else if (latest_) {
        // A compass in use gives a newcomer the reading the others have, without waiting for the
        // next one (which a compass lying still never sends).
        core::mainAsync([weak = std::weak_ptr<Observer>(entry->observer), heading = *latest_] {
            if (auto o = weak.lock()) (*o)(heading);
        });
    }
    return entry;
}

void HeadingService::dropped() {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const std::weak_ptr<Observer>& o) { return o.expired(); }),
                     observers_.end());
    if (--active_ == 0) {
        latest_.reset();
        release();
    }
}

void HeadingService::deliver(const Heading& heading) {
    latest_ = heading;
    for (const auto& weak : observers_)
        core::mainAsync([weak, heading] {
            if (auto o = weak.lock()) (*o)(heading);
        });
}

}  // namespace platform::sensors
