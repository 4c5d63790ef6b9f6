// The forecast views' icon helpers: the most frequent code of a day and the icon of a code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/forecast/ForecastConditionIcons.h"
#include "weather/ConditionCodeTable.h"

TEST(ForecastConditionIconsTest, MostFrequentValueCountsEveryCodeAndBreaksTiesByFirstSeen) {
    using Result = std::optional<std::pair<std::int64_t, std::int64_t>>;
    struct Case {
        std::vector<std::int64_t> codes;
        Result expected;
    };
    for (const Case& c : std::vector<Case>{
             {{}, std::nullopt},
             {{113}, std::pair{113, 1}},
             {{176, 113, 113, 176, 113}, std::pair{113, 3}},
             {{0, 0, 0, 113}, std::pair{0, 3}},  // an hour without a code counts like any code
             {{-5, -5}, std::pair{-5, 2}},
             {{113, 116}, std::pair{113, 1}},  // a tie: the code the list reaches first
             {{116, 113}, std::pair{116, 1}},
             {{116, 113, 113, 116}, std::pair{116, 2}},
         }) {
        EXPECT_EQ(mostFrequentValue(c.codes), c.expected) << c.codes.size();
    }
}

TEST(ForecastConditionIconsTest, ForecastIconNameIsTheConditionIconWithTheTwoSunCellsFirst) {
    const std::vector<std::int64_t> codes{113, 116, 119, 122, 143, 176, 179, 182, 185, 200, 227, 230,
                                          248, 260, 263, 266, 281, 284, 293, 296, 299, 302, 305, 308,
                                          311, 314, 317, 320, 323, 326, 329, 332, 335, 338, 350, 353,
                                          356, 359, 362, 365, 368, 371, 374, 377, 386, 389, 392, 395};
    for (std::int64_t code : codes) {
        const std::string number = std::to_string(code + 887);
        EXPECT_EQ(forecastIconName(1, code), number + "_day") << code;
        for (std::int64_t night : {0, 2, -1})
            EXPECT_EQ(forecastIconName(night, code), number + "_night") << code;
        EXPECT_EQ(forecastIconName(1, code), conditionIconName(1, code));
    }
    for (std::int64_t flag : {0, 1}) {
        EXPECT_EQ(forecastIconName(flag, 1000), "sunrise");
        EXPECT_EQ(forecastIconName(flag, 1001), "sunset");
        for (std::int64_t outside : {0, 112, 114, 341, 380, 396, 1003, -113, 999})
            EXPECT_EQ(forecastIconName(flag, outside), "0000") << outside;
    }
}
