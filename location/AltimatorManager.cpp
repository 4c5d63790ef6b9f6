#include "location/AltimatorManager.h"

using platform::sensors::Altimeter;
using platform::sensors::AltitudeData;

AltimatorManager::AltimatorManager() {
    altimeter = std::make_unique<Altimeter>();
    startUpdates();
}

void AltimatorManager::restart() {
    if (altimeter) altimeter->stopRelativeAltitudeUpdates();
    startUpdates();
}

void AltimatorManager::startUpdates() {
    if (!Altimeter::isRelativeAltitudeAvailable()) return;
    if (!altimeter) return;
    altimeter->startRelativeAltitudeUpdates(
        [this](std::optional<AltitudeData> data, std::optional<std::string> error) {
            if (error || !data) return;
            // The sensor gives kilopascals; the model keeps hectopascals.
            pressure = data->pressure * 10;
            altitude = data->relativeAltitude;
            willChange.send(platform::observe::Void{});
        });
}
