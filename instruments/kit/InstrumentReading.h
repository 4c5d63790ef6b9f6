#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "units/UserUnitsViewModel.h"

// How the instruments read the texts the dashboard hands them, and the one rule for a value
// that is missing. A reading that is absent, does not read as a number, or lies outside its
// quantity's range is no data: the instrument shows `kNoData` in place of the number (its unit
// kept), needles and markers rest at the scale's start without turning, class texts stay
// empty. A value past a scale's end is drawn at that end.
namespace instrument_reading {

inline constexpr const char* kNoData = "-";

// A decimal number written the way the services write one, whatever the device's region: an
// optional sign, digits with an optional decimal point, an optional exponent, and nothing
// else. None for any other text, and for a number that is not finite.
std::optional<double> number(std::string_view text);

// The number when it lies within lower...upper, else none.
std::optional<double> reading(std::string_view text, double lower, double upper);

// The ranges of the quantities: a temperature at or above absolute zero (-1 °C is a real
// temperature), a pressure above 0 (the "-1" of a missing pressure reads as none), a relative
// humidity of 0 to 100 %.
std::optional<double> temperature(std::string_view celsius);
std::optional<double> pressure(std::string_view millibar);
std::optional<double> humidity(std::string_view percent);

// A text formed for the number 0 in the user's unit ("0 mBar", "0.0 in", "0°C") with the
// no-data mark in place of the number ("- mBar", "- in", "-°C"); an empty text stays empty.
std::string withoutNumber(std::string formedForZero);

}  // namespace instrument_reading
