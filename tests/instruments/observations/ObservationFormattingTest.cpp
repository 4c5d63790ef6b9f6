// The observation texts: every unit of every category, the unit-row rules, the number reading
// and printing rules, the Beaufort scale and the differences between the tiles and the page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/observations/ObservationFormatting.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"

using instruments_testing::chosen;
using instruments_testing::defaultRows;
using instruments_testing::unitRow;
using F = ObservationFormatting;

namespace {

std::string perceivedLabel() {
    return localizedString("weather_components_instruments_temperature_perceived", "WeatherView");
}

}  // namespace

TEST(ObservationFormattingTest, TemperaturesRoundLikePrintfInEachUnit) {
    struct Case {
        UnitRows rows;
        const char* current;
        const char* expected;
    };
    const std::vector<Case> cases{
        {defaultRows(), "21.5", "22°C"},  // ties go to the even neighbour
        {chosen(1), "22.5", "22°C"},
        {chosen(1), "23.5", "24°C"},
        {chosen(1), "-0.4", "-0°C"},  // the sign stays on a negative that rounds to zero
        {chosen(2), "20", "68°F"},
        {chosen(2), "-40", "-40°F"},
        {chosen(2), "37.7", "100°F"},
        {chosen(2), "-1", "30°F"},  // the missing-value marker is a temperature like any other
        {chosen(3), "0", "273K"},
        {chosen(3), "-1", "272K"},
        // Two rounded steps, never one fused step: -17.5 x 1.8 rounds to -31.5 and + 32 gives
        // exactly 0.5, which prints as 0; fused it would be 0.5000008 and print as 1.
        {chosen(2), "-17.5", "0°F"},
        {chosen(2), "-27.5", "-18°F"},
        // A text that is no whole number counts as 0.
        {chosen(2), "abc", "32°F"},
        {chosen(1), "21,5", "0°C"},
        {chosen(1), " 21", "0°C"},
        {chosen(1), "", "0°C"},
        {chosen(1), "nan", "nan°C"},
        {chosen(1), "-nan", "nan°C"},
        {chosen(1), "inf", "inf°C"},
        {chosen(3), "-inf", "-infK"},
    };
    for (const Case& c : cases) {
        const auto texts = F::temperature(c.rows, c.current, c.current, ObservationForm::detailPage);
        EXPECT_EQ(texts.currentText, c.expected) << c.current;
        EXPECT_EQ(texts.perceivedText, c.expected) << c.current;
    }
}

TEST(ObservationFormattingTest, TilesPutTheLocalisedLabelBeforeThePerceivedTemperature) {
    const auto tile = F::temperature(chosen(2), "20", "18", ObservationForm::tile);
    EXPECT_EQ(tile.currentText, "68°F");
    EXPECT_EQ(tile.perceivedText, perceivedLabel() + " 64°F");
    const auto page = F::temperature(chosen(2), "20", "18", ObservationForm::detailPage);
    EXPECT_EQ(page.perceivedText, "64°F");
    EXPECT_EQ(F::temperature(chosen(3), "0", "0", ObservationForm::tile).perceivedText,
              perceivedLabel() + " 273K");
}

TEST(ObservationFormattingTest, OnlyTheFirstRowCountsAndItsIdZeroMeansTheFirstOption) {
    // The default row means the first option whatever option it names.
    EXPECT_EQ(F::pressure({unitRow(0, 2, 5)}, "1013"), "1013 mBar");
    EXPECT_EQ(F::temperature({unitRow(0, 1, 3)}, "20", "20", ObservationForm::detailPage).currentText,
              "20°C");
    // A later row changes nothing.
    EXPECT_EQ(F::pressure({unitRow(4, 2, 5), unitRow(5, 2, 8)}, "1013"), "29.9 inHg");
    // An option of another category, an option id of 0 on a stored row, or no option at all:
    // no format applies.
    UserUnitsViewLocalDB noOption = unitRow(5, 2, 0);
    noOption.units_id.reset();
    UserUnitsViewLocalDB noId = unitRow(5, 2, 5);
    noId.id.reset();
    EXPECT_EQ(F::pressure({unitRow(5, 2, 2)}, "1013"), "");
    EXPECT_EQ(F::pressure({unitRow(5, 2, 0)}, "1013"), "");
    EXPECT_EQ(F::pressure({noOption}, "1013"), "");
    EXPECT_EQ(F::pressure({noId}, "1013"), "29.9 inHg");  // no id is not the default row
    // An empty list counts as the default row.
    EXPECT_EQ(F::precipitation({}, "12"), "12.0 mm");
}

TEST(ObservationFormattingTest, AnUnknownOptionEmptiesEveryFormattedText) {
    const UnitRows unknown = chosen(99);
    const auto temperature = F::temperature(unknown, "20", "18", ObservationForm::tile);
    EXPECT_EQ(temperature.currentText, "");
    EXPECT_EQ(temperature.perceivedText, "");
    EXPECT_EQ(F::pressure(unknown, "1013"), "");
    EXPECT_EQ(F::precipitation(unknown, "12"), "");
    const auto wind = F::windSpeed(unknown, "20");
    EXPECT_EQ(wind.windText, "");
    EXPECT_EQ(wind.windUnitText, "");
    // The visibility's number goes, its icon and condition stay.
    const auto visibility = F::visibility(unknown, "10", "1", "113", ObservationForm::tile);
    EXPECT_EQ(visibility.vis, "");
    EXPECT_EQ(visibility.icon, "1000_day");
    EXPECT_EQ(visibility.condition, localizedString("condition_code_1000_day", "Condition Code"));
}

TEST(ObservationFormattingTest, VisibilityWithTheConditionOfTheDayFlag) {
    const std::string label = localizedString("weather_components_instruments_sky_visibility", "WeatherView");
    EXPECT_EQ(F::visibility(chosen(11), "10", "1", "113", ObservationForm::detailPage).vis, "6.2 mi");
    EXPECT_EQ(F::visibility(chosen(11), "10", "1", "113", ObservationForm::tile).vis, label + " 6.2 mi");
    EXPECT_EQ(F::visibility(defaultRows(), "0.5", "1", "113", ObservationForm::detailPage).vis, "0 km");
    EXPECT_EQ(F::visibility(chosen(10), "12.6", "1", "113", ObservationForm::tile).vis, label + " 13 km");

    struct Case {
        const char* is_day;
        const char* code;
        const char* icon;
        const char* conditionKey;
    };
    for (const Case& c : std::vector<Case>{{"1", "113", "1000_day", "condition_code_1000_day"},
                                           {"0", "113", "1000_night", "condition_code_1000_night"},
                                           {"01", "365", "1252_day", "condition_code_1252_day"},
                                           {"+1", "113", "1000_day", "condition_code_1000_day"},
                                           {"1.0", "113", "1000_night", "condition_code_1000_night"},
                                           {" 1", "113", "1000_night", "condition_code_1000_night"},
                                           {"1", "", "0000", "condition_code_0000_day"},
                                           {"0", "113.0", "0000", "condition_code_0000_day"}}) {
        const auto texts = F::visibility(defaultRows(), "10", c.is_day, c.code, ObservationForm::tile);
        EXPECT_EQ(texts.icon, c.icon) << c.is_day << " " << c.code;
        EXPECT_EQ(texts.condition, localizedString(c.conditionKey, "Condition Code"))
            << c.is_day << " " << c.code;
    }
}

TEST(ObservationFormattingTest, PressureInSixUnits) {
    struct Case {
        std::int64_t option;
        const char* pressure;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{4, "1013", "1013 mBar"},
                                           {5, "1013", "29.9 inHg"},
                                           {6, "1013", "759.8 mmHg"},
                                           {7, "1013", "1013 hPa"},
                                           {8, "1013", "101.3 kPa"},
                                           {9, "1013", "759.8 torr"},
                                           {6, "1013.25", "760.0 mmHg"},
                                           {4, "hPa", "0 mBar"},
                                           {4, "-1", "-1 mBar"}}) {
        EXPECT_EQ(F::pressure(chosen(c.option), c.pressure), c.expected) << c.option << " " << c.pressure;
    }
}

TEST(ObservationFormattingTest, PrecipitationSwitchesToCentimetresOnlyUnderTheMillimetreOption) {
    struct Case {
        UnitRows rows;
        const char* rain;
        const char* expected;
    };
    const std::vector<Case> cases{
        {chosen(14), "10", "10.0 mm"},  // exactly 10 stays in millimetres
        {chosen(14), "10.04", "1.0 cm"},  {chosen(14), "12", "1.2 cm"},
        {defaultRows(), "12", "12.0 mm"},  // the default row never switches
        {chosen(15), "12", "0.47 in"},    {chosen(15), "0.1", "0.00 in"},
        {chosen(14), "0", "0.0 mm"},
    };
    for (const Case& c : cases) EXPECT_EQ(F::precipitation(c.rows, c.rain), c.expected) << c.rain;
}

TEST(ObservationFormattingTest, WindSpeedInFiveUnitsWithTheLocalisedUnitName) {
    struct Case {
        std::int64_t option;
        const char* number;
        const char* unitKey;
    };
    for (const Case& c : std::vector<Case>{{16, "20", "weather_components_instruments_wind_speed_kmh"},
                                           {17, "12.4", "weather_components_instruments_wind_speed_mph"},
                                           {18, "5.6", "weather_components_instruments_wind_speed_ms"},
                                           {19, "10.8", "weather_components_instruments_wind_speed_knots"},
                                           {20, "4", "weather_components_instruments_wind_speed_beaufort"}}) {
        const auto texts = F::windSpeed(chosen(c.option), "20");
        EXPECT_EQ(texts.windText, c.number) << c.option;
        EXPECT_EQ(texts.windUnitText, localizedString(c.unitKey, "WeatherView")) << c.option;
    }
    EXPECT_EQ(F::windSpeed(defaultRows(), "20").windText, "20");
}

TEST(ObservationFormattingTest, BeaufortScaleRunsToSeventeenWithItsEdges) {
    struct Case {
        const char* kmh;
        const char* force;
    };
    for (const Case& c : std::vector<Case>{{"0", "0"},
                                           {"1.85", "0"},    // 0.9989 knots
                                           {"1.852", "1"},   // 1.0000004 knots
                                           {"11.11", "2"},   // 5.999 knots
                                           {"11.12", "3"},   // 6.004 knots
                                           {"196.3", "16"},  // 105.99 knots
                                           {"196.4", "17"},  // 106.05 knots
                                           {"200", "17"},
                                           {"nan", "0"},
                                           {"inf", "17"},
                                           {"-5", "0"}}) {
        EXPECT_EQ(F::windSpeed(chosen(20), c.kmh).windText, c.force) << c.kmh;
    }
    // Each upper bound is part of its force.
    const float upper[] = {3, 6, 10, 16, 21, 27, 33, 40, 47, 55, 63, 72, 85, 89, 99, 106};
    for (int force = 1; force <= 16; ++force) {
        EXPECT_EQ(F::beaufortForce(upper[force - 1]), float(force)) << force;
        EXPECT_EQ(F::beaufortForce(std::nextafter(upper[force - 1], 200.0f)), float(force + 1)) << force;
    }
}
