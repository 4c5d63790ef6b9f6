#include "instruments/anemometer/WindUnit.h"

#include <array>
#include <cmath>

#include "instruments/kit/HourlyChart.h"
#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace wind_unit {

namespace {

const std::array<Unit, 5> kUnits = {{
    {UnitOption::kmh, "Anemometer_kmh", UnitFormat::speedKey(UnitOption::kmh), "%.0f", 3, 3, 20},
    {UnitOption::mph, "Anemometer_mph", UnitFormat::speedKey(UnitOption::mph), "%.1f", 3, 3, 20},
    {UnitOption::metresPerSecond, "Anemometer_ms", UnitFormat::speedKey(UnitOption::metresPerSecond), "%.1f",
     6, 3, 20},
    {UnitOption::knots, "Anemometer_knots", UnitFormat::speedKey(UnitOption::knots), "%.1f", 3, 3, 20},
    {UnitOption::beaufort, "Anemometer_beaufort", UnitFormat::speedKey(UnitOption::beaufort), "%.0f", 15, 6,
     18},
}};

// The upper bound in knots of classes 0 to 16; class 0 ends below 1.
constexpr std::array<float, 17> kBounds = {1, 3, 6, 10, 16, 21, 27, 33, 40, 47, 55, 63, 72, 85, 89, 99, 106};

}  // namespace

const Unit& unit(std::int64_t option) {
    return unitEntry(kUnits, option);
}

std::string unitText(std::int64_t option) {
    return localizedString(unit(option).unitKey, "WeatherView");
}

int beaufort(float knots) {
    if (knots < kBounds[0]) return 0;
    for (std::size_t b = 1; b < kBounds.size(); ++b)
        if (knots <= kBounds[b]) return int(b);
    return kHighestBeaufort;
}

float converted(double kmh, std::int64_t option) {
    if (option == UnitOption::beaufort) return float(beaufort(float(UnitFormat::knots(kmh))));
    return float(UnitFormat::speed(kmh, option));
}

float convertedForTile(float kmh, std::int64_t option) {
    if (option == UnitOption::beaufort) return float(beaufort(UnitFormat::knots(kmh)));
    return UnitFormat::speed(kmh, option);
}

std::string valueText(double value, std::int64_t option) {
    return platform::view::formatText(std::string(unit(option).format) + " %@", {value, unitText(option)});
}

std::optional<double> speed(const std::string& kmh) {
    const auto value = instrument_reading::number(kmh);
    if (!value || *value == -1) return std::nullopt;
    return value;
}

std::vector<std::optional<float>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                            std::int64_t option) {
    std::vector<std::optional<float>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& s = hourly[h].wind_speed;
        if (s && std::isfinite(*s) && *s != -1) values[h] = converted(*s, option);
    }
    return values;
}

}  // namespace wind_unit
