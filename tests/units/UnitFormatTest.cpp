// The app's conversions and unit texts: each conversion in both precisions, and the text of
// every option with the default for an option of another category.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/NumberText.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

using platform::core::NumberText;

TEST(UnitFormatTest, EachConversionInDoubleAndInSinglePrecision) {
    struct Case {
        const char* what;
        double wide;
        float narrow;
        double expected;
    };
    const Case cases[] = {
        {"21.5 °C in °F", UnitFormat::fahrenheit(21.5), UnitFormat::fahrenheit(21.5f), 70.7},
        {"-40 °C in °F", UnitFormat::fahrenheit(-40.0), UnitFormat::fahrenheit(-40.0f), -40},
        {"0 °C in K", UnitFormat::kelvin(0.0), UnitFormat::kelvin(0.0f), 273.15},
        {"10 km in mi", UnitFormat::miles(10.0), UnitFormat::miles(10.0f), 6.21371},
        {"100 km/h in mph", UnitFormat::milesPerHour(100.0), UnitFormat::milesPerHour(100.0f), 62.1371},
        {"36 km/h in m/s", UnitFormat::metresPerSecond(36.0), UnitFormat::metresPerSecond(36.0f), 10.000008},
        {"100 km/h in knots", UnitFormat::knots(100.0), UnitFormat::knots(100.0f), 53.9957},
        {"1013 mbar in inHg", UnitFormat::inchesOfMercury(1013.0), UnitFormat::inchesOfMercury(1013.0f),
         29.91387734763},
        {"1013 mbar in mmHg", UnitFormat::millimetresOfMercury(1013.0),
         UnitFormat::millimetresOfMercury(1013.0f), 759.81458},
        {"1013 mbar in kPa", UnitFormat::kilopascal(1013.0), UnitFormat::kilopascal(1013.0f), 101.3},
        {"25.4 mm in in", UnitFormat::inches(25.4), UnitFormat::inches(25.4f), 1.00000054},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.wide, c.expected, 1e-5) << c.what;
        EXPECT_NEAR(c.narrow, c.expected, 1e-3 * (1 + std::abs(c.expected))) << c.what;
    }
    EXPECT_FLOAT_EQ(UnitFormat::centimetres(25.0f), 2.5f);
}

// By option, a conversion is the unit's own in the argument's precision, digit for digit; the
// category's default and an option of another category keep the value.
template <typename T>
void expectConversionsByOption(T v) {
    struct Case {
        const char* what;
        T byOption, byUnit;
    };
    const Case cases[] = {
        {"°C", UnitFormat::temperature(v, UnitOption::celsius), v},
        {"°F", UnitFormat::temperature(v, UnitOption::fahrenheit), UnitFormat::fahrenheit(v)},
        {"K", UnitFormat::temperature(v, UnitOption::kelvin), UnitFormat::kelvin(v)},
        {"temperature of a distance option", UnitFormat::temperature(v, UnitOption::miles), v},
        {"km", UnitFormat::distance(v, UnitOption::kilometres), v},
        {"mi", UnitFormat::distance(v, UnitOption::miles), UnitFormat::miles(v)},
        {"km/h", UnitFormat::speed(v, UnitOption::kmh), v},
        {"mph", UnitFormat::speed(v, UnitOption::mph), UnitFormat::milesPerHour(v)},
        {"m/s", UnitFormat::speed(v, UnitOption::metresPerSecond), UnitFormat::metresPerSecond(v)},
        {"knots", UnitFormat::speed(v, UnitOption::knots), UnitFormat::knots(v)},
        {"Beaufort is a class, not a conversion", UnitFormat::speed(v, UnitOption::beaufort), v},
        {"mBar", UnitFormat::pressure(v, UnitOption::millibar), v},
        {"inHg", UnitFormat::pressure(v, UnitOption::inchesOfMercury), UnitFormat::inchesOfMercury(v)},
        {"mmHg", UnitFormat::pressure(v, UnitOption::millimetresOfMercury),
         UnitFormat::millimetresOfMercury(v)},
        {"hPa", UnitFormat::pressure(v, UnitOption::hectopascal), v},
        {"kPa", UnitFormat::pressure(v, UnitOption::kilopascal), UnitFormat::kilopascal(v)},
        {"torr", UnitFormat::pressure(v, UnitOption::torr), UnitFormat::millimetresOfMercury(v)},
        {"mm", UnitFormat::precipitation(v, UnitOption::millimetres), v},
        {"in", UnitFormat::precipitation(v, UnitOption::inches), UnitFormat::inches(v)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.byOption, c.byUnit) << c.what << " of " << v;
}

TEST(UnitFormatTest, EachConversionByOptionIsTheUnitsOwnInBothPrecisions) {
    expectConversionsByOption(36.6);
    expectConversionsByOption(36.6f);
    expectConversionsByOption(1013.25);
    expectConversionsByOption(1013.25f);
}

// A float worked in single precision keeps its own last digits: the texts the tiles show round
// from those.
TEST(UnitFormatTest, ThePrecisionDecidesTheRoundedText) {
    EXPECT_EQ(NumberText::format("%.1f", double(UnitFormat::miles(47.878f))), "29.7");
    EXPECT_EQ(NumberText::format("%.1f", UnitFormat::miles(47.878)), "29.8");
    EXPECT_NE(double(UnitFormat::fahrenheit(36.6f)), UnitFormat::fahrenheit(36.6))
        << "single precision has other last digits";
    EXPECT_EQ(NumberText::format("%.0f", double(UnitFormat::fahrenheit(36.6f))), "98");
}

TEST(UnitFormatTest, TheUnitTextOfEachOptionAndTheDefaultForAnyOther) {
    EXPECT_STREQ(UnitFormat::temperatureSymbol(UnitOption::celsius), "°C");
    EXPECT_STREQ(UnitFormat::temperatureSymbol(UnitOption::fahrenheit), "°F");
    EXPECT_STREQ(UnitFormat::temperatureSymbol(UnitOption::kelvin), "K");
    EXPECT_STREQ(UnitFormat::temperatureSymbol(UnitOption::miles), "°C");
    EXPECT_STREQ(UnitFormat::distanceSymbol(UnitOption::kilometres), "km");
    EXPECT_STREQ(UnitFormat::distanceSymbol(UnitOption::miles), "mi");
    EXPECT_STREQ(UnitFormat::distanceSymbol(0), "km");
    const char* pressures[] = {"mBar", "inHg", "mmHg", "hPa", "kPa", "torr"};
    for (std::int64_t option = UnitOption::millibar; option <= UnitOption::torr; ++option)
        EXPECT_STREQ(UnitFormat::pressureSymbol(option), pressures[option - UnitOption::millibar]);
    EXPECT_STREQ(UnitFormat::pressureSymbol(UnitOption::celsius), "mBar");
    EXPECT_STREQ(UnitFormat::precipitationSymbol(UnitOption::millimetres), "mm");
    EXPECT_STREQ(UnitFormat::precipitationSymbol(UnitOption::inches), "in");
    EXPECT_STREQ(UnitFormat::precipitationSymbol(UnitOption::hours12), "mm");
    EXPECT_STREQ(UnitFormat::speedKey(UnitOption::knots), "weather_components_instruments_wind_speed_knots");
    EXPECT_STREQ(UnitFormat::speedKey(UnitOption::beaufort),
                 "weather_components_instruments_wind_speed_beaufort");
    EXPECT_STREQ(UnitFormat::speedKey(UnitOption::miles), "weather_components_instruments_wind_speed_kmh");
}
