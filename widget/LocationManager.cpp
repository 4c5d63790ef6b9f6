#include "widget/LocationManager.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/widgetkit/WidgetCenter.h"

std::shared_ptr<LocationManager> LocationManager::make() {
    std::shared_ptr<LocationManager> manager(new LocationManager());
    manager->start();
    return manager;
}

void LocationManager::start() {
    using platform::sensors::LocationClient;
    locationManager_ = std::make_unique<LocationClient>();
    std::weak_ptr<LocationManager> weak = weak_from_this();
    locationManager_->setDelegate({
        [weak] {
            if (auto self = weak.lock())
                self->didChangeAuthorization(self->locationManager_->authorizationStatus());
        },
        [weak](const std::vector<platform::sensors::Fix>& fixes) {
            if (auto self = weak.lock()) self->didUpdateLocations(fixes);
        },
        nullptr,
    });
    locationManager_->desiredAccuracy = LocationClient::kAccuracyBest;
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->startUpdatingLocation();
    platform::widgetkit::WidgetCenter::shared().reloadAllTimelines();
}

std::optional<std::int32_t> LocationManager::locationStatus() const {
    std::lock_guard lock(mutex_);
    return locationStatus_;
}

std::optional<platform::sensors::Fix> LocationManager::location() const {
    std::lock_guard lock(mutex_);
    return location_;
}

std::string LocationManager::city() const {
    std::lock_guard lock(mutex_);
    return city_;
}

std::string LocationManager::statusWord(std::optional<std::int32_t> status) {
    if (!status) return "unknown";
    switch (*status) {
        case 0:
            return "notDetermined";
        case 1:
            return "restricted";
        case 2:
            return "denied";
        case 3:
            return "authorizedAlways";
        case 4:
            return "authorizedWhenInUse";
        default:
            return "unknown";
    }
}

std::string LocationManager::statusString() const {
    return statusWord(locationStatus());
}

bool LocationManager::isAuthorizedForWidgetUpdates() const {
    auto status = locationStatus();
    return status && (*status == 3 || *status == 4);
}

void LocationManager::didUpdateLocations(const std::vector<platform::sensors::Fix>& locations) {
    if (locations.empty()) return;
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        location_ = locations.back();
        first = !firstFixSeen_;
        firstFixSeen_ = true;
    }
    reverseGeocode(locations.back());
    if (first) platform::widgetkit::WidgetCenter::shared().reloadAllTimelines();
}

void LocationManager::reverseGeocode(const platform::sensors::Fix& fix) {
    auto geocoder = std::make_shared<platform::sensors::ReverseGeocoder>();
    geocoders_.push_back(geocoder);
    std::weak_ptr<platform::sensors::ReverseGeocoder> weakGeocoder = geocoder;
    geocoder->reverseGeocodeLocation(
        fix.latitude, fix.longitude,
        [weak = weak_from_this(), weakGeocoder](
            std::optional<std::vector<platform::sensors::Placemark>> placemarks,
            std::optional<std::string> error) {
            auto self = weak.lock();
            if (!self) return;
            std::optional<std::string> locality, country;
            if (placemarks && !placemarks->empty()) {
                locality = placemarks->front().locality;
                country = placemarks->front().country;
            }
            if (locality && country && !error) {
                std::lock_guard lock(self->mutex_);
                self->city_ = *locality;
            }
            auto finished = weakGeocoder.lock();
            // Dropping the geocoder from inside its own answer: keep it until the list is tidied.
            self->geocoders_.erase(std::remove(self->geocoders_.begin(), self->geocoders_.end(), finished),
                                   self->geocoders_.end());
            if (finished) platform::core::mainAsync([finished] {});
        });
}

void LocationManager::didFail(const std::string& error) {
    platform::core::Console::print(error);
}

void LocationManager::didChangeAuthorization(std::int32_t status) {
    {
        std::lock_guard lock(mutex_);
        locationStatus_ = status;
    }
    platform::widgetkit::WidgetCenter::shared().reloadAllTimelines();
    platform::core::Console::print("locationManager(_:didChangeAuthorization:) " + statusString());
}
