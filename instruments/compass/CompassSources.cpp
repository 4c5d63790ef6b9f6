#include "instruments/compass/CompassSources.h"

#include "location/LocationManager.h"

CompassSources::CompassSources() : position_(std::make_unique<platform::sensors::LocationClient>()) {
    position_->setDelegate({nullptr,
                            [this](const std::vector<platform::sensors::Fix>& fixes) {
                                if (fixes.empty()) return;
                                currentLat = LocationManager::coordinateText(fixes.back().latitude);
                                currentLon = LocationManager::coordinateText(fixes.back().longitude);
                            },
                            nullptr});
    position_->requestWhenInUseAuthorization();
    position_->startUpdatingLocation();
}

std::shared_ptr<CompassSources> CompassSources::shared() {
    static std::weak_ptr<CompassSources> inUse;
    if (auto sources = inUse.lock()) return sources;
    auto sources = std::make_shared<CompassSources>();
    inUse = sources;
    return sources;
}
