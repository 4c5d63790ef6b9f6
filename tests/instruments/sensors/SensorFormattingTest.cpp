// The sensor tiles' texts per unit option, in single precision, with the no-data form.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/sensors/SensorFormatting.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using instruments_testing::chosen;
using instruments_testing::defaultRows;

namespace {

class SensorFormattingTest : public instruments_testing::InstrumentTest {};

std::string feelsLike(const std::string& value) {
    return view::localizedText("weather_components_instruments_temperature_perceived") + " " + value;
}

}  // namespace

TEST_F(SensorFormattingTest, TemperaturesInCelsiusFahrenheitOrKelvin) {
    struct Case {
        UnitRows rows;
        const char *current, *perceived, *currentText, *perceivedText;
    };
    for (const Case& c : std::vector<Case>{
             {defaultRows(), "21", "19", "21°C", "19°C"},
             {chosen(1), "21", "19", "21°C", "19°C"},
             {chosen(2), "21", "19", "70°F", "66°F"},
             {chosen(3), "21", "19", "294K", "292K"},
             {chosen(2), "-40", "-40", "-40°F", "-40°F"},
             {chosen(3), "0", "0", "273K", "273K"},
             {chosen(1), "-1", "-1", "-1°C", "-1°C"},  // a real temperature
             {chosen(1), "", "abc", "-°C", "-°C"},
             {chosen(2), "", "20", "-°F", "68°F"},
             {chosen(3), "-300", "", "-K", "-K"},
         }) {
        SCOPED_TRACE(std::string(c.current) + " " + c.currentText);
        const auto texts = sensor_text::temperature(c.rows, c.current, c.perceived);
        EXPECT_EQ(texts.currentText, c.currentText);
        EXPECT_EQ(texts.perceivedText, feelsLike(c.perceivedText));
    }
    // An option that is no temperature unit empties both lines.
    const auto none = sensor_text::temperature(chosen(5), "21", "19");
    EXPECT_EQ(none.currentText, "");
    EXPECT_EQ(none.perceivedText, "");
}

TEST_F(SensorFormattingTest, PressureInSixUnits) {
    struct Case {
        UnitRows rows;
        const char *millibar, *text;
    };
    for (const Case& c : std::vector<Case>{
             {defaultRows(), "1013", "1013 mBar"},
             {chosen(4), "1013", "1013 mBar"},
             {chosen(5), "1013", "29.9 inHg"},
             {chosen(6), "1013", "759.8 mmHg"},
             {chosen(7), "1013", "1013 hPa"},
             {chosen(8), "1013", "101.3 kPa"},
             {chosen(9), "1013", "759.8 torr"},
             {chosen(5), "995", "29.4 inHg"},
             {chosen(6), "995", "746.3 mmHg"},
             {chosen(6), "1013.25", "760.0 mmHg"},
             {chosen(4), "1013.25", "1013 mBar"},
             {chosen(4), "-1", "- mBar"},
             {chosen(8), "", "- kPa"},
             {chosen(5), "abc", "- inHg"},
             {chosen(3), "1013", ""},
             {chosen(10), "1013", ""},
         }) {
        SCOPED_TRACE(c.millibar);
        EXPECT_EQ(sensor_text::pressure(c.rows, c.millibar), c.text);
    }
}

TEST_F(SensorFormattingTest, RainInMillimetresCentimetresUnderTheMetricOptionOrInches) {
    struct Case {
        UnitRows rows;
        const char *millimetres, *text;
    };
    for (const Case& c : std::vector<Case>{
             {chosen(14), "0.0", "0.0 mm"},
             {chosen(14), "2.5", "2.5 mm"},
             {chosen(14), "10.0", "10.0 mm"},
             {chosen(14), "12.0", "1.2 cm"},
             {chosen(14), "25.0", "2.5 cm"},
             {chosen(14), "100.0", "10.0 cm"},
             {chosen(14), "10.5", "1.0 cm"},  // 10.5 / 10 lies just below 1.05 in single precision
             {chosen(15), "0.1", "0.00 in"},
             {chosen(15), "2.5", "0.10 in"},
             {chosen(15), "10.0", "0.39 in"},
             {chosen(15), "25.4", "1.00 in"},
             {defaultRows(), "25.0", "25.0 mm"},
             {defaultRows(), "10.5", "10.5 mm"},
             {chosen(14), "-1", "- mm"},
             {chosen(15), "", "- in"},
             {defaultRows(), "x", "- mm"},
             {chosen(4), "2.5", ""},
             {chosen(16), "2.5", ""},
         }) {
        SCOPED_TRACE(c.millimetres);
        EXPECT_EQ(sensor_text::rain(c.rows, c.millimetres), c.text);
    }
}

TEST_F(SensorFormattingTest, SunTimesOnTheUsersClock) {
    struct Case {
        const char* time;
        bool is12h;
        const char* text;
    };
    for (const Case c :
         {Case{"07:10", false, "07:10"}, Case{"07:10", true, "07:10 AM"}, Case{"19:30", false, "19:30"},
          Case{"19:30", true, "07:30 PM"}, Case{"00:00", true, "12:00 AM"}, Case{"00:00", false, "00:00"},
          Case{"12:00", true, "12:00 PM"}, Case{"12:00", false, "12:00"}, Case{"-1", true, "-1"},
          Case{"-1", false, "-1"}, Case{"", true, ""}})
        EXPECT_EQ(ForecastHourlyView::formatTime(c.time, c.is12h), c.text) << c.time << " " << c.is12h;

    EXPECT_FALSE(sensor_text::is12h(defaultRows(), true));
    EXPECT_FALSE(sensor_text::is12h(chosen(12), true));
    EXPECT_TRUE(sensor_text::is12h(chosen(13), false));
    EXPECT_TRUE(sensor_text::is12h(chosen(4), true));  // no clock option: as it was
    EXPECT_FALSE(sensor_text::is12h(chosen(4), false));
}

TEST_F(SensorFormattingTest, WindAndUvPutTheirUnitAfterTheReading) {
    EXPECT_EQ(sensor_text::withUnit("12", "km/h"), "12 km/h");
    EXPECT_EQ(sensor_text::withUnit("5", "uv"), "5 uv");
    EXPECT_EQ(sensor_text::withUnit("0", "uv"), "0 uv");
    EXPECT_EQ(sensor_text::withUnit("", "uv"), "- uv");
    EXPECT_EQ(sensor_text::withUnit("-1", "km/h"), "- km/h");
    EXPECT_EQ(sensor_text::withUnit("abc", "km/h"), "- km/h");
    // The values go in as they are: a reading or a unit that is a key is not looked up.
    EXPECT_EQ(sensor_text::withUnit("3", "components_uv"), "3 components_uv");
}
