#pragma once

#include <string>
#include <string_view>

#include "units/UserUnitsViewModel.h"

// The texts of the sensor tiles, in the user's unit where the sensor has one, with the
// instruments' rule for a missing reading: "-" in place of the number, the unit kept. The
// conversions are the observation cards' own (single precision, a point as the separator).
namespace sensor_text {

struct TemperatureTexts {
    std::string currentText, perceivedText;
};
// The current temperature ("21°C", "70°F", "294K") and the localised perceived label with the
// perceived temperature; both empty for an option that is no temperature unit.
TemperatureTexts temperature(const UnitRows& rows, std::string_view current, std::string_view perceived);
// The pressure in mBar, inHg, mmHg, hPa, kPa or torr (millibar with nothing stored).
std::string pressure(const UnitRows& rows, std::string_view millibar);
// The precipitation in mm, in cm above 10 mm under the metric option only, or in inches.
std::string rain(const UnitRows& rows, std::string_view millimetres);
// Whether the clock option is the 12-hour clock; an option that is neither clock keeps `was`.
bool is12h(const UnitRows& rows, bool was);
// A reading and its unit through the localisable "%@ %@" ("12 km/h", "5 uv"); "-" for a
// reading that is not a number at or above 0.
std::string withUnit(std::string_view current, std::string_view unit);

}  // namespace sensor_text
