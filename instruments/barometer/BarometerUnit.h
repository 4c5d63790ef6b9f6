#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The barometer's unit table: what its tile and page write for each pressure option
// (`UnitOption::millibar` to `torr`; millibar for any other), beside the unit's symbol
// (`UnitFormat::pressureSymbol`). The user's option is read with `chosenUnitOption`
// (units/UnitCategory.h). Pressures arrive in millibar (= hectopascal).
namespace barometer_unit {

struct Unit {
    std::int64_t option;
    const char* dial;        // the tile's dial picture
    const char* tileFormat;  // the tile's value, "%.0f"
    int decimals;            // of the page's texts: extremes, the selection box, the device reading
    double margin;           // of the chart's y domain, above the highest and below the lowest value
    std::size_t firstThreshold, secondThreshold;  // of the selection box's side
    const char* currentHourKey;  // a localised "%lld" label, or none: the value with `decimals`
};

const Unit& unit(std::int64_t option);

// A millibar pressure in the unit, in double precision (the page) and single precision (the tile).
double converted(double millibar, std::int64_t option);
float convertedForTile(float millibar, std::int64_t option);

// "1013 mBar", "29.92 inHg": the value with the unit's decimals, a point as the decimal mark.
std::string valueText(double value, std::int64_t option);

// The chart values of forecast day `day` in the unit (none where the day or the hour has none).
std::vector<std::optional<double>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                             std::int64_t option);

}  // namespace barometer_unit
