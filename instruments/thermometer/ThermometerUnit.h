#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The thermometer's unit table: what its tile and page write for each temperature option
// (`UnitOption::celsius`, `fahrenheit`, `kelvin`; Celsius for any other), beside the unit's
// symbol (`UnitFormat::temperatureSymbol`), which follows each number without a space. The
// user's option is read with `chosenUnitOption` (units/UnitCategory.h).
namespace thermometer_unit {

struct Unit {
    std::int64_t option;
    std::int64_t floor;     // the chart's lowest y unless a value lies below it
    std::int64_t blueUpTo;  // points up to this value are blue, above it red
    std::int64_t scaleLow;  // the tile's scale labels: "0°C" and "40°C"
    std::int64_t scaleHigh;
};

const Unit& unit(std::int64_t option);

// A Celsius temperature in the unit, in double precision.
double converted(double celsius, std::int64_t option);
// The chart's value: the converted temperature cut toward zero (-3.7 °C gives -3).
std::int64_t pointValue(double celsius, std::int64_t option);

// The chart values of forecast day `day` (none for an hour the day does not have).
std::vector<std::optional<std::int64_t>> dayValues(const std::vector<ForecastDay>& forecast_days,
                                                   std::int64_t day, std::int64_t option);

}  // namespace thermometer_unit
