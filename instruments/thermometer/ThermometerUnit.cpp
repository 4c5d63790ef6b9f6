#include "instruments/thermometer/ThermometerUnit.h"

#include <array>
#include <cmath>

#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/InstrumentReading.h"
#include "units/UnitFormat.h"

namespace thermometer_unit {

namespace {

const std::array<Unit, 3> kUnits = {{
    {0, "°C", 0, 4, "0°C", "40°C"},
    {1, "°F", 32, 39, "32°F", "104°F"},
    {2, "K", 273, 277, "273K", "313K"},
}};

}  // namespace

const Unit& unit(int unitType) {
    return kUnits[std::size_t(unitType >= 0 && unitType < 3 ? unitType : 0)];
}

std::optional<int> unitTypeOf(const UnitRows& rows) {
    const auto option = instrument_reading::chosenOption(rows, 1);
    if (option == 1) return 0;
    if (option == 2) return 1;
    if (option == 3) return 2;
    return std::nullopt;
}

double converted(double celsius, int unitType) {
    switch (unitType) {
        case 1:
            return UnitFormat::fahrenheit(celsius);
        case 2:
            return UnitFormat::kelvin(celsius);
        default:
            return celsius;
    }
}

std::int64_t pointValue(double celsius, int unitType) {
    return std::int64_t(std::trunc(converted(celsius, unitType)));
}

std::vector<std::optional<std::int64_t>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                                   int unitType) {
    std::vector<std::optional<std::int64_t>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h)
        if (hourly[h].temperature && std::isfinite(*hourly[h].temperature))
            values[h] = pointValue(*hourly[h].temperature, unitType);
    return values;
}

}  // namespace thermometer_unit
