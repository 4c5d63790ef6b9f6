#include "platform/sensors/LocationService.h"

#include <algorithm>

#include "platform/core/MainQueue.h"
#include "platform/sensors/GeoClueLocationService.h"
#include "platform/sensors/SensorSettings.h"
#include "platform/sensors/SimulatedLocationService.h"

namespace platform::sensors {

namespace {

std::shared_ptr<LocationService>& installed() {
    static std::shared_ptr<LocationService> service;
    return service;
}

}  // namespace

std::shared_ptr<LocationService> LocationService::shared() {
    auto& service = installed();
    if (!service) {
        if (SensorSettings::simulated())
            service = std::make_shared<SimulatedLocationService>(SensorSettings::simulatedFix(),
                                                                 SensorSettings::simulatedAuthorization());
        else
            service = std::make_shared<GeoClueLocationService>();
    }
    return service;
}

void LocationService::install(std::shared_ptr<LocationService> service) {
    installed() = std::move(service);
}

LocationService::Token LocationService::observe(Observer observer) {
    auto held = std::make_shared<Observer>(std::move(observer));
    observers_.push_back(held);
    std::weak_ptr<Observer> weak = held;
    core::mainAsync([weak, status = status_, fix = lastFix_] {
        auto o = weak.lock();
        if (!o) return;
        if (o->authorization) o->authorization(status);
        if (fix && o->fixes) o->fixes({*fix});
    });
    return held;
}

template <typename Call>
void LocationService::notify(Call call) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](const std::weak_ptr<Observer>& o) { return o.expired(); }),
                     observers_.end());
    for (const auto& weak : observers_)
        core::mainAsync([weak, call] {
            if (auto o = weak.lock()) call(*o);
        });
}

void LocationService::setAuthorizationStatus(AuthorizationStatus status) {
    status_ = status;
    notify([status](Observer& o) {
        if (o.authorization) o.authorization(status);
    });
}

void LocationService::deliverFixes(std::vector<Fix> fixes) {
    if (!fixes.empty()) lastFix_ = fixes.back();
    notify([fixes = std::move(fixes)](Observer& o) {
        if (o.fixes) o.fixes(fixes);
    });
}

}  // namespace platform::sensors
