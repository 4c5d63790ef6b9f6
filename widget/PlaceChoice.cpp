#include "widget/PlaceChoice.h"

#include <cctype>

#include "intentdefinition/UserLocationStruct.h"
#include "platform/core/UserDefaults.h"
#include "widget/WidgetText.h"

std::string currentLocationID() {
    return readSharedPlaces().currentLocationId;
}

std::string deviceLatitudeString(const LocationManager& locationManager) {
    auto location = locationManager.location();
    return doubleText(location ? location->latitude : 0.0);
}

std::string deviceLongitudeString(const LocationManager& locationManager) {
    auto location = locationManager.location();
    return doubleText(location ? location->longitude : 0.0);
}

bool isPlainDecimal(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t wholeStart = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == wholeStart) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    const std::size_t fractionStart = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > fractionStart && i == text.size();
}

PlaceChoice PlaceChoice::choose(const ConfigurationIntent& configuration,
                                const LocationManager& locationManager) {
    std::optional<std::string> identifier;
    if (auto parameter = configuration.parameter()) identifier = parameter->identifier();

    auto devicePosition = [&locationManager](std::int64_t authorized) {
        PlaceChoice choice;
        choice.name = locationManager.city();
        choice.is_current_location = 1;
        choice.is_location_authorized = authorized;
        if (!locationManager.location()) {
            choice.load = Load::noPosition;
            return choice;
        }
        choice.latitude = deviceLatitudeString(locationManager);
        choice.longitude = deviceLongitudeString(locationManager);
        return choice;
    };

    if (identifier) {
        // One read of the store: the entry and the device-position id of the same write.
        const SharedPlaces shared = readSharedPlaces();
        for (const UserLocationStruct& place : shared.places) {
            if (place.location_id != *identifier) continue;
            if (*identifier == shared.currentLocationId) return devicePosition(1);
            PlaceChoice choice;
            choice.latitude = place.latitude;
            choice.longitude = place.longitude;
            choice.name = place.location_name;
            choice.is_current_location = 0;
            choice.is_location_authorized = 1;
            if (!isPlainDecimal(place.latitude) || !isPlainDecimal(place.longitude))
                choice.load = Load::refused;
            return choice;
        }
    }
    return devicePosition(0);
}
