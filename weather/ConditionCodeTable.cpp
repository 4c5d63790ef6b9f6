#include "weather/ConditionCodeTable.h"

#include <algorithm>
#include <array>

#include "platform/core/Localization.h"

namespace {

// The 48 service codes the app has pictures and texts for, ascending.
constexpr std::array<std::int64_t, 48> kKnownCodes = {
    113, 116, 119, 122, 143, 176, 179, 182, 185, 200, 227, 230, 248, 260, 263, 266,
    281, 284, 293, 296, 299, 302, 305, 308, 311, 314, 317, 320, 323, 326, 329, 332,
    335, 338, 350, 353, 356, 359, 362, 365, 368, 371, 374, 377, 386, 389, 392, 395,
};
constexpr int kAssetOffset = 887;

std::string dayPart(std::int64_t isDay) {
    return isDay == 1 ? "_day" : "_night";
}

}  // namespace

std::optional<int> ConditionCodeTable::assetNumber(std::int64_t code) {
    if (!std::binary_search(kKnownCodes.begin(), kKnownCodes.end(), code)) return std::nullopt;
    return static_cast<int>(code) + kAssetOffset;
}

std::string conditionIconName(std::int64_t isDay, std::int64_t code) {
    auto number = ConditionCodeTable::assetNumber(code);
    if (!number) return "0000";
    return std::to_string(*number) + dayPart(isDay);
}

std::string conditionDescriptionKey(std::int64_t isDay, std::int64_t code) {
    auto number = ConditionCodeTable::assetNumber(code);
    if (!number) return "condition_code_0000_day";
    return "condition_code_" + std::to_string(*number) + dayPart(isDay);
}

std::string conditionDescription(std::int64_t isDay, std::int64_t code) {
    return platform::core::Localization::shared().string(conditionDescriptionKey(isDay, code));
}
