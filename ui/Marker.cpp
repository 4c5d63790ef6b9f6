#include "ui/Marker.h"

#include <cstdio>

#include "state/LocalizedString.h"

std::vector<Marker> Marker::markers() {
    auto letter = [](const char* key) { return localizedString(key, "WeatherView"); };
    return {
        {0, letter("weather_components_instruments_compass_n")},   {30},  {60},
        {90, letter("weather_components_instruments_compass_e")},  {120}, {150},
        {180, letter("weather_components_instruments_compass_s")}, {210}, {240},
        {270, letter("weather_components_instruments_compass_w")}, {300}, {330},
    };
}

std::string identityOf(const Marker& marker) {
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, "%.17g", marker.degrees);
    return "m" + std::string(degrees) + "/" + marker.label;
}
