#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The condition icons of the forecast views.

// The code that occurs most often in `codes` and its count; nothing for an empty list. Among
// codes that share the highest count, the one the list reaches first wins, so one list always
// gives one code.
std::optional<std::pair<std::int64_t, std::int64_t>> mostFrequentValue(
    const std::vector<std::int64_t>& codes);

// The icon asset of a day flag (exactly 1 means day) and a condition code: 1000 is the hourly
// strip's sunrise cell ("sunrise") and 1001 its sunset cell ("sunset") whatever the flag;
// every other code gives what `conditionIconName` gives ("1000_day", "1000_night", "0000").
std::string forecastIconName(std::int64_t isDay, std::int64_t code);
