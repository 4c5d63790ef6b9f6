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
    {kKmh, UnitOption::kmh, "Anemometer_kmh", "weather_components_instruments_wind_speed_kmh", "%.0f", 3, 3, 20},
    {kMph, UnitOption::mph, "Anemometer_mph", "weather_components_instruments_wind_speed_mph", "%.1f", 3, 3, 20},
    {kMetresPerSecond, UnitOption::metresPerSecond, "Anemometer_ms", "weather_components_instruments_wind_speed_ms",
     "%.1f", 6, 3, 20},
    {kKnots, UnitOption::knots, "Anemometer_knots", "weather_components_instruments_wind_speed_knots", "%.1f", 3, 3,
     20},
    {kBeaufort, UnitOption::beaufort, "Anemometer_beaufort", "weather_components_instruments_wind_speed_beaufort",
     "%.0f", 15, 6, 18},
}};

// The upper bound in knots of classes 0 to 16; class 0 ends below 1.
constexpr std::array<float, 17> kBounds = {1, 3, 6, 10, 16, 21, 27, 33, 40, 47, 55, 63, 72, 85, 89, 99, 106};

}  // namespace

const Unit& unit(int unitType) {
    return kUnits[std::size_t(unitType >= 0 && unitType < int(kUnits.size()) ? unitType : 0)];
}

std::optional<int> unitTypeOf(const UnitRows& rows) {
    const auto option = instrument_reading::chosenOption(rows, UnitOption::kmh);
    for (const Unit& u : kUnits)
        if (option == u.option) return u.unitType;
    return std::nullopt;
}

std::string unitText(int unitType) {
    return localizedString(unit(unitType).unitKey, "WeatherView");
}

int beaufort(float knots) {
    if (knots < kBounds[0]) return 0;
    for (std::size_t b = 1; b < kBounds.size(); ++b)
        if (knots <= kBounds[b]) return int(b);
    return kHighestBeaufort;
}

float converted(double kmh, int unitType) {
    switch (unitType) {
        case kMph:
            return float(UnitFormat::milesPerHour(kmh));
        case kMetresPerSecond:
            return float(UnitFormat::metresPerSecond(kmh));
        case kKnots:
            return float(UnitFormat::knots(kmh));
        case kBeaufort:
            return float(beaufort(float(UnitFormat::knots(kmh))));
        default:
            return float(kmh);
    }
}

float convertedForTile(float kmh, int unitType) {
    switch (unitType) {
        case kMph:
            return UnitFormat::milesPerHour(kmh);
        case kMetresPerSecond:
            return UnitFormat::metresPerSecond(kmh);
        case kKnots:
            return UnitFormat::knots(kmh);
        case kBeaufort:
            return float(beaufort(UnitFormat::knots(kmh)));
        default:
            return kmh;
    }
}

std::string valueText(double value, int unitType) {
    return platform::view::formatText(std::string(unit(unitType).format) + " %@", {value, unitText(unitType)});
}

std::optional<double> speed(const std::string& kmh) {
    const auto value = instrument_reading::number(kmh);
    if (!value || *value == -1) return std::nullopt;
    return value;
}

std::vector<std::optional<float>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                            int unitType) {
    std::vector<std::optional<float>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& s = hourly[h].wind_speed;
        if (s && std::isfinite(*s) && *s != -1) values[h] = converted(*s, unitType);
    }
    return values;
}

}  // namespace wind_unit
