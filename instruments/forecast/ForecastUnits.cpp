#include "instruments/forecast/ForecastUnits.h"

#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace forecast_units {

std::int64_t temperatureUnit(const UnitRows& rows, std::int64_t current) {
    if (rows.empty() || rows.front().id == std::int64_t{0}) return UnitOption::celsius;
    const auto option = rows.front().units_id;
    if (option == UnitOption::celsius || option == UnitOption::fahrenheit || option == UnitOption::kelvin)
        return *option;
    return current;
}

bool is12h(const UnitRows& rows, bool current) {
    if (rows.empty() || rows.front().id == std::int64_t{0}) return false;
    const auto option = rows.front().units_id;
    if (option == UnitOption::hours24) return false;
    if (option == UnitOption::hours12) return true;
    return current;
}

float converted(float celsius, std::int64_t unit) {
    if (unit == UnitOption::fahrenheit) return UnitFormat::fahrenheit(celsius);
    if (unit == UnitOption::kelvin) return UnitFormat::kelvin(celsius);
    return celsius;
}

std::optional<GaugeScale> gaugeScale(std::int64_t unit) {
    if (unit == UnitOption::celsius) return GaugeScale{0, 35};
    if (unit == UnitOption::fahrenheit) return GaugeScale{32, 95};
    if (unit == UnitOption::kelvin) return GaugeScale{273.15f, 308.15f};
    return std::nullopt;
}

}  // namespace forecast_units
