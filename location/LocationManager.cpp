#include "location/LocationManager.h"

#include "platform/core/Console.h"
#include "platform/net/FormBody.h"

using platform::core::Console;
using platform::sensors::LocationClient;

LocationManager::LocationManager() {
    locationManager = std::make_unique<LocationClient>();
    authorizationStatus = locationManager->authorizationStatus();
    locationManager->setDelegate({
        [this] { locationManagerDidChangeAuthorization(); },
        [this](const std::vector<Fix>& locations) { didUpdateLocations(locations); },
        nullptr,
    });
    locationManager->desiredAccuracy = LocationClient::kAccuracyBest;
    locationManager->distanceFilter = 0.4;
    locationManager->startUpdatingLocation();
}

void LocationManager::locationManagerDidChangeAuthorization() {
    authorizationStatus = locationManager->authorizationStatus();
    checkAuthorization();
}

void LocationManager::checkAuthorization() {
    if (!locationManager) return;
    switch (locationManager->authorizationStatus()) {
        case platform::sensors::authorization::notDetermined:
            locationManager->requestWhenInUseAuthorization();
            break;
        case platform::sensors::authorization::restricted:
            Console::print("Your location is restricted likely due to parental controls.");
            break;
        case platform::sensors::authorization::denied:
            Console::print("You have denied this app location permission. Go into settings to change it.");
            break;
        default:
            break;
    }
}

void LocationManager::didUpdateLocations(const std::vector<Fix>& locations) {
    objectWillChange.send();
    currentLocation = locations.empty() ? std::nullopt : std::optional<Fix>(locations.front());
    const double latitude = currentLocation->has_value() ? (*currentLocation)->latitude : 0;
    const double longitude = currentLocation->has_value() ? (*currentLocation)->longitude : 0;
    reverseGeocode(latitude, longitude);
}

void LocationManager::reverseGeocode(double latitude, double longitude) {
    geocoder_.reverseGeocodeLocation(
        latitude, longitude,
        [this, latitude, longitude](std::optional<std::vector<Placemark>> placemarks,
                                    std::optional<std::string> error) {
            storeGeocodedPlace(placemarks, error, latitude, longitude);
        });
}

void LocationManager::storeGeocodedPlace(const std::optional<std::vector<Placemark>>& placemarks,
                                         const std::optional<std::string>& error, double latitude,
                                         double longitude) {
    auto fallBack = [this] {
        currentLat = store->currentLat.get();
        currentLon = store->currentLon.get();
        currentCity = store->currentLocation.get();
    };
    if (error) fallBack();
    if (!placemarks) return fallBack();
    if (placemarks->empty()) return;
    const Placemark& place = placemarks->front();
    if (!place.locality) return;
    currentCity = *place.locality;
    store->currentLocation = *place.locality;
    currentLat = coordinateText(latitude);
    store->currentLat = currentLat.get();
    currentLon = coordinateText(longitude);
    store->currentLon = currentLon.get();
}

std::string LocationManager::coordinateText(double degrees) {
    return platform::net::FormBody::formatNumber(degrees);
}
