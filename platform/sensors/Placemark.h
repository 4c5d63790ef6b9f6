#pragma once

#include <optional>
#include <string>

namespace platform::sensors {

// What reverse geocoding tells about a place.
struct Placemark {
    std::optional<std::string> name;                // the place itself (a street, a building...)
    std::optional<std::string> locality;            // the city, town or village
    std::optional<std::string> administrativeArea;  // the state or region
    std::optional<std::string> country;
    std::optional<std::string> isoCountryCode;  // two letters, upper case
    double latitude = 0;
    double longitude = 0;
};

}  // namespace platform::sensors
