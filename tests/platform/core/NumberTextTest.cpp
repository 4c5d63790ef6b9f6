#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/NumberText.h"

namespace {

using platform::core::NumberText;

struct DoubleCase {
    const char* format;
    double value;
    const char* expected;
};

// printf's own results: exact ties of the binary value go to the even digit,
// a negative value that rounds to zero keeps its sign.
const DoubleCase kDoubleCases[] = {
    {"%.0f", 21.6, "22"},
    {"%.0f", -0.4, "-0"},
    {"%.0f", 0.5, "0"},
    {"%.0f", 1.5, "2"},
    {"%.0f", 2.5, "2"},
    {"%.0f", 3.5, "4"},
    {"%.0f", -2.5, "-2"},
    {"%.1f", 1.25, "1.2"},
    {"%.1f", 0.35, "0.3"},  // 0.35 is below .35
    {"%.1f", 0.0, "0.0"},
    {"%.3f", 45.46427, "45.464"},
    {"%.1f", -4.0, "-4.0"},
    {"%.2f", 1234567.891, "1234567.89"},
    {"%.0f", 1e21, "1000000000000000000000"},
    {"%f", 22.5, "22.500000"},
    {"%.1f", 233.6, "233.6"},
    {"%5.1f", 3.14159, "  3.1"},
    {"%-6.1f|", 3.14159, "3.1   |"},
    {"%+.1f", 3.0, "+3.0"},
    {"%.0f%%", 50.0, "50%"},
    {"%.0f°C", 21.6, "22°C"},
    {"%g", 0.0001, "0.0001"},
    {"%e", 12345.0, "1.234500e+04"},
    {"%.1f", std::numeric_limits<double>::infinity(), "inf"},
    {"%.1f", -std::nan(""), "-nan"},
};

TEST(NumberTextTest, FormatsDoublesLikePrintf) {
    for (const auto& c : kDoubleCases) {
        EXPECT_EQ(NumberText::format(c.format, c.value), c.expected) << c.format << " of " << c.value;
    }
}

TEST(NumberTextTest, FormatsIntegers) {
    EXPECT_EQ(NumberText::format("%i", 2), "2");
    EXPECT_EQ(NumberText::format("%i", std::int64_t{-17}), "-17");
    EXPECT_EQ(NumberText::format("%lld", std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(NumberText::format("%02d", 7), "07");
    EXPECT_EQ(NumberText::format("%i%%", 40), "40%");
    EXPECT_EQ(NumberText::format("%x", std::uint64_t{255}), "ff");
    EXPECT_EQ(NumberText::format("%u", std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(NumberTextTest, BadFormatGivesEmptyText) {
    EXPECT_EQ(NumberText::format("%", 1.0), "");
    EXPECT_EQ(NumberText::format("%.1f %.1f", 1.0), "");  // a second argument that is not there
}

// GTK sets the process locale from the desktop; numbers must not follow it.
TEST(NumberTextTest, IgnoresTheProcessLocale) {
    std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr)
        << "the it_IT.UTF-8 locale is missing (Debian package locales-all, see scripts/install-deps)";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 22.5);
    EXPECT_STREQ(buffer, "22,5");  // the C library now writes a decimal comma...

    EXPECT_EQ(NumberText::format("%.1f", 22.46), "22.5");  // ...and we do not
    EXPECT_EQ(NumberText::format("%.3f", 1234.5), "1234.500");
    EXPECT_EQ(NumberText::format("%i", 1234567), "1234567");
    EXPECT_EQ(NumberText::parseDouble("22.5"), 22.5);
    EXPECT_EQ(NumberText::parseDouble("22,5"), std::nullopt);
    std::setlocale(LC_ALL, previous.c_str());
}

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

const ParseCase kParseCases[] = {
    {"12.5", 12.5},        {"-4", -4.0},         {"+5.5", 5.5},         {"45.46427", 45.46427},
    {".5", 0.5},           {"5.", 5.0},          {"1e3", 1000.0},       {"1E-2", 0.01},
    {"0x10", 16.0},        {"-0", -0.0},         {"", std::nullopt},    {"12abc", std::nullopt},
    {" 5", std::nullopt},  {"5 ", std::nullopt}, {"\t5", std::nullopt}, {"+05:30", std::nullopt},
    {"5,5", std::nullopt}, {"1e", std::nullopt}, {"-", std::nullopt},   {".", std::nullopt},
    {"12°", std::nullopt},
};

TEST(NumberTextTest, ParsesWholeTextAsDouble) {
    for (const auto& c : kParseCases) {
        EXPECT_EQ(NumberText::parseDouble(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(*NumberText::parseDouble("inf")));
    EXPECT_TRUE(std::isnan(*NumberText::parseDouble("nan")));
    EXPECT_TRUE(std::isinf(*NumberText::parseDouble("1e999")));
    EXPECT_EQ(NumberText::parseDouble(std::string_view("5\0"
                                                       "1",
                                                       3)),
              std::nullopt);
}

TEST(NumberTextTest, ParsesWholeTextAsFloatWithTheDoubleRules) {
    for (const auto& c : kParseCases) {
        const auto expected =
            c.expected ? std::optional<float>(static_cast<float>(*c.expected)) : std::nullopt;
        EXPECT_EQ(NumberText::parseFloat(c.text), expected) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(*NumberText::parseFloat("inf")));
    EXPECT_TRUE(std::isnan(*NumberText::parseFloat("nan")));
    EXPECT_TRUE(std::isinf(*NumberText::parseFloat("1e39")));  // beyond single precision
    // Read once into single precision: this text lies just above the midpoint between two
    // floats, and a double read first lands on the midpoint, which then rounds down to even.
    EXPECT_EQ(NumberText::parseFloat("1.00000005960464477550"), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(static_cast<float>(*NumberText::parseDouble("1.00000005960464477550")), 1.0f);
}

TEST(NumberTextTest, ParsesWholeTextAsInteger) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(NumberText::parseInteger(text), expected) << '"' << text << '"';
    }
}

}  // namespace
