#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "platform/core/StringFormat.h"

namespace {

using platform::core::FormatArgument;
using platform::core::formatString;

struct Case {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
};

std::string s(const char* text) {
    return text;
}
std::int64_t n(std::int64_t value) {
    return value;
}

TEST(StringFormatTest, FillsSpecifiers) {
    const Case cases[] = {
        {"%@ %lld%%", {s("Rome"), n(5)}, "Rome 5%"},
        {"%@ %.0f°C", {s("Feels like"), 21.6}, "Feels like 22°C"},
        {"%@ %@ km", {s("Visibility"), s("10")}, "Visibility 10 km"},
        {"%.1f %@", {12.25, s("mm")}, "12.2 mm"},
        {"%i%%", {n(40)}, "40%"},
        {"%d/%ld/%u", {n(1), n(2), n(3)}, "1/2/3"},
        {"%lli and %li", {n(-1), n(-2)}, "-1 and -2"},
        {"%f", {1.5}, "1.500000"},
        {"%.3f", {45.46427}, "45.464"},
        {"%02d:%02d", {n(7), n(5)}, "07:05"},
        {"%s!", {s("hello")}, "hello!"},
        {"no specifiers", {}, "no specifiers"},
        {"100%%", {}, "100%"},
        {"", {s("x")}, ""},
        {"%@", {s("")}, ""},
        {"%@", {s("grüße 🌤")}, "grüße 🌤"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatString(c.format, c.arguments), c.expected) << c.format;
}

TEST(StringFormatTest, PositionalArguments) {
    EXPECT_EQ(formatString("%2$@ %1$@", {s("a"), s("b")}), "b a");
    EXPECT_EQ(formatString("%1$@ %2$lld %1$@", {s("x"), n(3)}), "x 3 x");
    EXPECT_EQ(formatString("%2$.1f%%, %1$@", {s("rain"), 12.34}), "12.3%, rain");
    EXPECT_EQ(formatString("%3$@", {s("a")}), "");  // no third argument
}

TEST(StringFormatTest, MismatchesNeverFail) {
    const Case cases[] = {
        // numbers for a text specifier print as their text
        {"%@", {n(5)}, "5"},
        {"%@", {2.5}, "2.5"},
        // numbers convert between whole and double
        {"%.1f", {n(3)}, "3.0"},
        {"%lld", {21.9}, "21"},
        {"%d", {-21.9}, "-21"},
        {"%d", {std::nan("")}, ""},
        {"%d", {1e300}, ""},
        // a text for a number, or a missing argument, prints as nothing
        {"[%d]", {s("12")}, "[]"},
        {"[%.0f]", {s("12")}, "[]"},
        {"[%@] [%@]", {s("one")}, "[one] []"},
        // unknown or unfinished specifiers are copied
        {"%k", {n(1)}, "%k"},
        {"50%", {}, "50%"},
        {"%*d", {n(3), n(4)}, "%*d"},
        {"%ll", {n(1)}, "%ll"},
        {"%0$@", {s("a")}, "%0$@"},
        {"%9999999$@", {s("a")}, "%9999999$@"},
        // arguments left over are ignored
        {"%@", {s("a"), s("b")}, "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatString(c.format, c.arguments), c.expected) << c.format;
}

TEST(StringFormatTest, UnsignedSpecifiers) {
    EXPECT_EQ(formatString("%u", {n(-1)}), "18446744073709551615");
    EXPECT_EQ(formatString("%x %X %o", {n(255), n(255), n(8)}), "ff FF 10");
}

TEST(StringFormatTest, IgnoresTheProcessLocale) {
    std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is missing";
    EXPECT_EQ(formatString("%@ %.1f %@", {s("Wind"), 12.5, n(1234567)}), "Wind 12.5 1234567");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
