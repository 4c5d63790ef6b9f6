#include <gtest/gtest.h>

#include <string>

#include "platform/system/UnicodeText.h"

namespace UnicodeText = platform::system::UnicodeText;

TEST(UnicodeTextTest, CountsCharactersAsAPersonReadsThem) {
    struct Case {
        std::string text;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},                          // precomposed é
        {"e\xCC\x81", 1},                         // e + combining acute
        {"\xF0\x9F\x98\x80", 1},                  // an emoji
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},  // thumbs up with a skin tone
        {"\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9", 1},  // a flag: two regional indicators
        {"a\r\nb", 3},                            // CR LF is one
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(UnicodeText::characterCount(c.text), c.count) << c.text;
}

TEST(UnicodeTextTest, EqualityIsByCanonicalEquivalenceAndCaseCounts) {
    EXPECT_TRUE(UnicodeText::canonicallyEqual("Caf\xC3\xA9", "Cafe\xCC\x81"));
    EXPECT_TRUE(UnicodeText::canonicallyEqual("\xE2\x84\xAB", "\xC3\x85"));  // angstrom sign and Å
    EXPECT_FALSE(UnicodeText::canonicallyEqual("Password1!", "password1!"));
    EXPECT_FALSE(UnicodeText::canonicallyEqual("\xEF\xAC\x81", "fi"));  // a ligature is only compatible
    EXPECT_TRUE(UnicodeText::canonicallyEqual("", ""));
    EXPECT_FALSE(UnicodeText::canonicallyEqual("a", "a "));
}

TEST(UnicodeTextTest, PrefixCutsAfterWholeCharacters) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string prefix;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"abc", 25, "abc"},
        {"e\xCC\x81"
         "f",
         1, "e\xCC\x81"},  // the accent stays with its letter
        {"\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9"
         "x",
         1, "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB9"},  // a whole flag
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 1, "\xE4\xBD\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeText::prefix(c.text, c.count), c.prefix) << c.text << " " << c.count;
}
