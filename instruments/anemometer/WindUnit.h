#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDay.h"

// The anemometer's wind units: 0 km/h, 1 mph, 2 m/s, 3 knots, 4 Beaufort, from the user's
// options 16 to 20 (the placeholder row of no stored choice is km/h). Speeds arrive in km/h;
// the Beaufort class is read from the speed in knots on a scale of 18 classes, 0 to 17.
namespace wind_unit {

struct Unit {
    int unitType;
    std::int64_t option;
    const char* dial;     // the tile's scale, "Anemometer_kmh"
    const char* unitKey;  // the localised unit text, "km/h"
    const char* format;   // of a speed, "%.0f"
    double degreesPerUnit;  // of the tile's needle
    std::size_t firstThreshold, secondThreshold;  // of the selection box's side
};

inline constexpr int kKmh = 0, kMph = 1, kMetresPerSecond = 2, kKnots = 3, kBeaufort = 4;
inline constexpr int kHighestBeaufort = 17;

const Unit& unit(int unitType);
// The unit type of the first row, none for an option that is no wind unit.
std::optional<int> unitTypeOf(const UnitRows& rows);
// The localised text of the unit ("km/h", "Bft").
std::string unitText(int unitType);

// The Beaufort class of a speed in knots, each class holding its upper bound (and class 1 its
// lower bound 1): 3 knots is class 1, just above it class 2, 106 knots class 16.
int beaufort(float knots);

// A km/h speed in the unit: in double precision stored as a float (the page's points), and
// in single precision throughout (the tiles' texts).
float converted(double kmh, int unitType);
float convertedForTile(float kmh, int unitType);

// A speed in the unit with the unit's format and the localised unit text: "12 km/h", "6.2 mph".
std::string valueText(double value, int unitType);

// The wind speed the services send, in km/h: any number but the "-1" they send for no data
// (a negative speed is shown as it comes, below the scale's start).
std::optional<double> speed(const std::string& kmh);

// The chart values of forecast day `day` in the unit: none where the day, the hour or its
// speed is missing, or the speed is the "-1" of no data.
std::vector<std::optional<float>> dayValues(const std::vector<ForecastDay>& forecast_days, std::int64_t day,
                                            int unitType);

}  // namespace wind_unit
