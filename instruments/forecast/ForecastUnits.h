#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "units/UserUnitsViewModel.h"

// How the forecast views take the user's temperature unit and clock from the unit rows a load
// hands over (`chosenUnitOption`, units/UnitCategory.h: they keep the unit in effect), and turn
// degrees Celsius into the temperature unit.
namespace forecast_units {

// 1 Celsius, 2 Fahrenheit, 3 Kelvin from the first row: 1 for the default row (id 0) or no row
// at all, the row's option when it is one of the three, else `current` unchanged.
std::int64_t temperatureUnit(const UnitRows& rows, std::int64_t current);

// The 12-hour clock, as every card reads it (`clock_time::is12h`): false for the default row or
// no row, false for option 12, true for option 13, else `current` unchanged.
bool is12h(const UnitRows& rows, bool current);

// Degrees Celsius in the unit, worked in single precision one rounded step at a time
// (c x 1.8, then + 32; c + 273.15); any other unit leaves the value as it is.
float converted(float celsius, std::int64_t unit);

// The colour scale of the temperature-range gauge in the unit: 0 to 35 degrees Celsius, 32 to
// 95 °F, 273.15 to 308.15 K; nothing for another unit (no gauge is drawn).
struct GaugeScale {
    float startValueTemperature = 0;
    float endValueTemperature = 0;
};
std::optional<GaugeScale> gaugeScale(std::int64_t unit);

}  // namespace forecast_units
