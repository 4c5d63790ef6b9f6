#include <gtest/gtest.h>

#include "platform/core/Localization.h"
#include "weather/ConditionCodeTable.h"

using platform::core::Localization;

namespace {

// Restores the environment's language after a test that pins one.
struct LanguageScope {
    explicit LanguageScope(const char* code) { Localization::shared().setLanguage(code); }
    ~LanguageScope() { Localization::shared().setLanguage(""); }
};

const std::int64_t kKnownCodes[] = {113, 116, 119, 122, 143, 176, 179, 182, 185, 200, 227, 230,
                                    248, 260, 263, 266, 281, 284, 293, 296, 299, 302, 305, 308,
                                    311, 314, 317, 320, 323, 326, 329, 332, 335, 338, 350, 353,
                                    356, 359, 362, 365, 368, 371, 374, 377, 386, 389, 392, 395};

}  // namespace

TEST(ConditionCodeTableTest, IconNamesForKnownAndUnknownCodes) {
    struct Case {
        std::int64_t isDay, code;
        const char* icon;
    };
    const Case cases[] = {
        {1, 113, "1000_day"},   {0, 113, "1000_night"}, {2, 113, "1000_night"}, {-1, 113, "1000_night"},
        {0, 365, "1252_night"}, {1, 395, "1282_day"},   {1, 296, "1183_day"},   {1, 0, "0000"},
        {0, 0, "0000"},         {1, 114, "0000"},       {0, 1000, "0000"},      {1, 341, "0000"},
        {0, 380, "0000"},       {1, -113, "0000"},      {1, 112, "0000"},       {1, 396, "0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conditionIconName(c.isDay, c.code), c.icon) << c.isDay << "/" << c.code;
}

TEST(ConditionCodeTableTest, EveryKnownCodeMapsToItsAssetNumber) {
    int count = 0;
    for (std::int64_t code = -5; code <= 1300; ++code) {
        auto number = ConditionCodeTable::assetNumber(code);
        if (number) {
            ++count;
            EXPECT_EQ(*number, code + 887);
        }
    }
    EXPECT_EQ(count, 48);
    for (auto code : kKnownCodes) EXPECT_TRUE(ConditionCodeTable::assetNumber(code)) << code;
}

TEST(ConditionCodeTableTest, DescriptionKeys) {
    struct Case {
        std::int64_t isDay, code;
        const char* key;
    };
    const Case cases[] = {
        {0, 296, "condition_code_1183_night"}, {1, 296, "condition_code_1183_day"},
        {7, 296, "condition_code_1183_night"}, {1, 0, "condition_code_0000_day"},
        {0, 0, "condition_code_0000_day"},     {0, 999, "condition_code_0000_day"},
        {1, 999, "condition_code_0000_day"},
    };
    for (const auto& c : cases) EXPECT_EQ(conditionDescriptionKey(c.isDay, c.code), c.key);
}

TEST(ConditionCodeTableTest, DescriptionsAreLocalised) {
    struct Case {
        const char* language;
        std::int64_t isDay, code;
        const char* text;
    };
    const Case cases[] = {
        {"en", 1, 113, "Sunny"},           {"en", 0, 113, "Clear"},
        {"en", 0, 296, "Light rain"},      {"en", 0, 999, "Unknown conditions"},
        {"it", 1, 296, "Pioggia leggera"}, {"de", 0, 113, "Klar"},
        {"fr", 1, 143, "Brume"},           {"es", 1, 119, "Nublado"},
    };
    for (const auto& c : cases) {
        LanguageScope scope(c.language);
        EXPECT_EQ(conditionDescription(c.isDay, c.code), c.text) << c.language << " " << c.code;
    }
}

// Every key the functions can produce exists in every language's table.
TEST(ConditionCodeTableTest, EveryDescriptionKeyExistsInEveryLanguage) {
    for (const auto& language : Localization::supportedLanguages()) {
        LanguageScope scope(language.c_str());
        EXPECT_TRUE(Localization::shared().hasKey("condition_code_0000_day")) << language;
        for (auto code : kKnownCodes)
            for (std::int64_t isDay : {0, 1}) {
                auto key = conditionDescriptionKey(isDay, code);
                EXPECT_TRUE(Localization::shared().hasKey(key)) << language << " lacks " << key;
            }
    }
}
