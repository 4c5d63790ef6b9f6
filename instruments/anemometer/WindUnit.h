#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The anemometer's unit table: what its tiles and page write for each wind option
// (`UnitOption::kmh` to `beaufort`; km/h for any other). The user's option is read with
// `chosenUnitOption` (units/UnitCategory.h). Speeds arrive in km/h; the Beaufort class is read
// from the speed in knots on a scale of 18 classes, 0 to 17.
namespace wind_unit {

struct Unit {
    std::int64_t option;
    const char* dial;                             // the tile's scale, "Anemometer_kmh"
    const char* unitKey;                          // the localised unit text, "km/h"
    const char* format;                           // of a speed, "%.0f"
    double degreesPerUnit;                        // of the tile's needle
    std::size_t firstThreshold, secondThreshold;  // of the selection box's side
};

inline constexpr int kHighestBeaufort = 17;

const Unit& unit(std::int64_t option);
// The localised text of the unit ("km/h", "Bft").
std::string unitText(std::int64_t option);

// The Beaufort class of a speed in knots, each class holding its upper bound (and class 1 its
// lower bound 1): 3 knots is class 1, just above it class 2, 106 knots class 16.
int beaufort(float knots);

// A km/h speed in the unit: in double precision stored as a float (the page's points), and
// in single precision throughout (the tiles' texts).
float converted(double kmh, std::int64_t option);
float convertedForTile(float kmh, std::int64_t option);

// A speed in the unit with the unit's format and the localised unit text: "12 km/h", "6.2 mph".
std::string valueText(double value, std::int64_t option);

// The wind speed the services send, in km/h: any number but the "-1" they send for no data
// (a negative speed is shown as it comes, below the scale's start).
std::optional<double> speed(const std::string& kmh);

// The chart values of forecast day `day` in the unit: none where the day, the hour or its
// speed is missing, or the speed is the "-1" of no data.
std::vector<std::optional<float>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                            std::int64_t option);

}  // namespace wind_unit
