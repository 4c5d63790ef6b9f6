#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The weather service's condition codes and what the cards show for them: an
// image asset name and a localised description. The assets and string keys
// are numbered in their own scheme, the service code plus 887 (113 -> 1000).
class ConditionCodeTable {
  public:
    // The asset number of a code the table knows (113 -> 1000), or nothing.
    static std::optional<int> assetNumber(std::int64_t code);
};

// "1000_day" / "1000_night" for a known code (day flag exactly 1 means day),
// "0000" for any other code.
std::string conditionIconName(std::int64_t isDay, std::int64_t code);

// The localised text of "condition_code_1000_day" / "..._night"; a code
// outside the table reads "condition_code_0000_day" whatever the day flag.
std::string conditionDescription(std::int64_t isDay, std::int64_t code);

// The key `conditionDescription` looks up (exposed for tests and resources checks).
std::string conditionDescriptionKey(std::int64_t isDay, std::int64_t code);
