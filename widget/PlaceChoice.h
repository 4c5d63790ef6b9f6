#pragma once

#include <cstdint>
#include <string>

#include "intentdefinition/ConfigurationIntent.h"
#include "widget/LocationManager.h"

// Which place a widget shows, as both timeline providers choose it while widget location
// updates are allowed: the configured saved place, the device position when the configured
// entry is the device-position entry, else the device position in the location state.
struct PlaceChoice {
    enum class Load {
        request,     // ask the service for latitude, longitude
        noPosition,  // the device position is wanted but none is known yet: no request
        refused,     // the stored coordinates are not plain decimal numbers: no request
    };
    Load load = Load::request;
    std::string latitude;
    std::string longitude;
    std::string name;
    std::int64_t is_current_location = 0;
    std::int64_t is_location_authorized = 0;

    static PlaceChoice choose(const ConfigurationIntent& configuration,
                              const LocationManager& locationManager);
};

// The text under "current_location_id" in the app-group store; empty when absent.
std::string currentLocationID();
// The device position's coordinates as text ("45.4642", "0.0", "1e-05"); "0.0" without one.
std::string deviceLatitudeString(const LocationManager& locationManager);
std::string deviceLongitudeString(const LocationManager& locationManager);
// Whether `text` is a plain decimal number: an optional "-", digits, optionally "." and digits.
bool isPlainDecimal(const std::string& text);
