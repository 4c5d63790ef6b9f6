#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace platform::view {

// The byte ranges of a text that a line never breaks inside, beyond the word rules: a unit or
// term in parentheses without a space in it ("(km/h)", "(°C)"), a short word joined by a
// slash ("km/h", "m/s"), which the line-breaking rules would otherwise break after the slash,
// and a clock time with the day period that follows it in the current locale ("07:41 a. m.",
// "04:05:30 PM", "12 AM"), which would otherwise break before the day period. Each range is
// [first, end).
std::vector<std::pair<int, int>> unbreakableRanges(std::string_view text);

}  // namespace platform::view
