#include "units/UnitFormat.h"

#include "units/UnitCategory.h"

const char* UnitFormat::temperatureSymbol(std::int64_t option) {
    if (option == UnitOption::fahrenheit) return "°F";
    if (option == UnitOption::kelvin) return "K";
    return "°C";
}

const char* UnitFormat::distanceSymbol(std::int64_t option) {
    return option == UnitOption::miles ? "mi" : "km";
}

const char* UnitFormat::speedKey(std::int64_t option) {
    switch (option) {
        case UnitOption::mph:
            return "weather_components_instruments_wind_speed_mph";
        case UnitOption::metresPerSecond:
            return "weather_components_instruments_wind_speed_ms";
        case UnitOption::knots:
            return "weather_components_instruments_wind_speed_knots";
        case UnitOption::beaufort:
            return "weather_components_instruments_wind_speed_beaufort";
        default:
            return "weather_components_instruments_wind_speed_kmh";
    }
}

const char* UnitFormat::pressureSymbol(std::int64_t option) {
    switch (option) {
        case UnitOption::inchesOfMercury:
            return "inHg";
        case UnitOption::millimetresOfMercury:
            return "mmHg";
        case UnitOption::hectopascal:
            return "hPa";
        case UnitOption::kilopascal:
            return "kPa";
        case UnitOption::torr:
            return "torr";
        default:
            return "mBar";
    }
}

const char* UnitFormat::precipitationSymbol(std::int64_t option) {
    return option == UnitOption::inches ? "in" : "mm";
}
