#include "instruments/barometer/BarometerUnit.h"

#include <array>
#include <cmath>

#include "instruments/kit/HourlyChart.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace barometer_unit {

namespace {

const std::array<Unit, 6> kUnits = {{
    {UnitOption::millibar, "Barometer_mbar", "%.0f", 0, 5, 5, 18, "%lld mBar"},
    {UnitOption::inchesOfMercury, "Barometer_inhg", "%.1f", 2, 0.1, 3, 20, nullptr},
    {UnitOption::millimetresOfMercury, "Barometer_mmhg", "%.1f", 1, 5, 5, 18, nullptr},
    {UnitOption::hectopascal, "Barometer_hpa", "%.0f", 0, 5, 3, 20, "%lld hPa"},
    {UnitOption::kilopascal, "Barometer_kpa", "%.1f", 1, 1, 5, 18, nullptr},
    {UnitOption::torr, "Barometer_torr", "%.1f", 1, 5, 5, 18, nullptr},
}};

}  // namespace

const Unit& unit(std::int64_t option) {
    return unitEntry(kUnits, option);
}

double converted(double millibar, std::int64_t option) {
    return UnitFormat::pressure(millibar, option);
}

float convertedForTile(float millibar, std::int64_t option) {
    return UnitFormat::pressure(millibar, option);
}

std::string valueText(double value, std::int64_t option) {
    return platform::view::formatText(
        "%." + std::to_string(unit(option).decimals) + "f " + UnitFormat::pressureSymbol(option), {value});
}

std::vector<std::optional<double>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                             std::int64_t option) {
    std::vector<std::optional<double>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& p = hourly[h].pressure;
        // A pressure at or below 0 (the "-1" of a missing one) is no value.
        if (p && std::isfinite(*p) && *p > 0) values[h] = converted(*p, option);
    }
    return values;
}

}  // namespace barometer_unit
