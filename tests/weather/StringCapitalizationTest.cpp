/*
 * Pins how the first letter of a UTF-8 text is raised, and that the returning and the in-place
 * form give the same result.
 */
#include <gtest/gtest.h>

#include "weather/StringCapitalization.h"

TEST(StringCapitalizationTest, CapitalisesOnlyTheFirstCharacter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Letters outside ASCII are spelled as escaped UTF-8 bytes, so the result does not hang on the
    // source encoding. The pair C3 A9 must become C3 89 as one letter, while a later C3 A9 stays.
    const Case cases[] = {
        {"lun", "Lun"},
        {"mar.", "Mar."},
        {"SAT", "SAT"},
        {"two words", "Two words"},
        {"mIXED", "MIXED"},
        {" sun", " sun"},
        {"3rd", "3rd"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},    // été, precomposed -> Été
        {"e\xCC\x81t\xC3\xA9", "E\xCC\x81t\xC3\xA9"},  // e + combining acute -> E + acute
        {"\xC3\xB1u", "\xC3\x91u"},                    // ñu -> Ñu
        {"\xD0\xBF\xD0\xBD", "\xD0\x9F\xD0\xBD"},      // пн -> Пн
        {"i", "I"},                                    // no Turkish dotted capital
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(capitalizingFirstLetter(c.text), c.expected) << c.text;
}

TEST(StringCapitalizationTest, InPlaceFormMatchesAndArgumentIsKept) {
    const std::string original = "dom";
    auto copy = capitalizingFirstLetter(original);
    EXPECT_EQ(original, "dom");
    std::string text = "dom";
    capitalizeFirstLetter(text);
    EXPECT_EQ(text, copy);
    EXPECT_EQ(text, "Dom");
}
