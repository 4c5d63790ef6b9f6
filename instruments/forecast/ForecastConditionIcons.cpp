#include "instruments/forecast/ForecastConditionIcons.h"

#include <unordered_map>

#include "weather/ConditionCodeTable.h"

std::optional<std::pair<std::int64_t, std::int64_t>> mostFrequentValue(
    const std::vector<std::int64_t>& codes) {
    std::unordered_map<std::int64_t, std::int64_t> counts;
    for (std::int64_t code : codes) ++counts[code];
    std::optional<std::pair<std::int64_t, std::int64_t>> best;
    // In list order, so that a tie goes to the code met first.
    for (std::int64_t code : codes) {
        const std::int64_t count = counts[code];
        if (!best || count > best->second) best = std::pair{code, count};
    }
    return best;
}

std::string forecastIconName(std::int64_t isDay, std::int64_t code) {
    if (code == 1000) return "sunrise";
    if (code == 1001) return "sunset";
    return conditionIconName(isDay, code);
}
