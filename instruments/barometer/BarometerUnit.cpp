#include "instruments/barometer/BarometerUnit.h"

#include <array>
#include <cmath>

#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitFormat.h"

namespace barometer_unit {

namespace {

const std::array<Unit, 6> kUnits = {{
    {0, 4, "Barometer_mbar", "mBar", "%.0f", 0, 5, 5, 18, "%lld mBar"},
    {1, 5, "Barometer_inhg", "inHg", "%.1f", 2, 0.1, 3, 20, nullptr},
    {2, 6, "Barometer_mmhg", "mmHg", "%.1f", 1, 5, 5, 18, nullptr},
    {3, 7, "Barometer_hpa", "hPa", "%.0f", 0, 5, 3, 20, "%lld hPa"},
    {4, 8, "Barometer_kpa", "kPa", "%.1f", 1, 1, 5, 18, nullptr},
    {5, 9, "Barometer_torr", "torr", "%.1f", 1, 5, 5, 18, nullptr},
}};

}  // namespace

const Unit& unit(int unitType) {
    return kUnits[std::size_t(unitType >= 0 && unitType < 6 ? unitType : 0)];
}

std::optional<int> unitTypeOf(const UnitRows& rows) {
    const auto option = instrument_reading::chosenOption(rows, 4);
    for (const Unit& u : kUnits)
        if (option == u.option) return u.unitType;
    return std::nullopt;
}

double converted(double millibar, int unitType) {
    switch (unitType) {
        case 1:
            return UnitFormat::inchesOfMercury(millibar);
        case 2:
        case 5:
            return UnitFormat::millimetresOfMercury(millibar);
        case 4:
            return UnitFormat::kilopascal(millibar);
        default:
            return millibar;
    }
}

float convertedForTile(float millibar, int unitType) {
    switch (unitType) {
        case 1:
            return UnitFormat::inchesOfMercury(millibar);
        case 2:
        case 5:
            return UnitFormat::millimetresOfMercury(millibar);
        case 4:
            return millibar / 10;
        default:
            return millibar;
    }
}

std::string valueText(double value, int unitType) {
    const Unit& u = unit(unitType);
    return platform::view::formatText("%." + std::to_string(u.decimals) + "f " + u.unitText, {value});
}

std::vector<std::optional<double>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                             int unitType) {
    std::vector<std::optional<double>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& p = hourly[h].pressure;
        // A pressure at or below 0 (the "-1" of a missing one) is no value.
        if (p && std::isfinite(*p) && *p > 0) values[h] = converted(*p, unitType);
    }
    return values;
}

}  // namespace barometer_unit
