// The rows of the daily card and the ten-day page: labels from the place's local date, icons
// from the day's hours, temperatures in the unit, the range of all rows, and no rows from
// input that does not fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/forecast/ForecastDayTable.h"
#include "instruments/forecast/ForecastFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "state/LocalizedString.h"

using forecast_fixtures::day;
using forecast_fixtures::days;
using forecast_fixtures::hour;
using platform::core::Clock;
using platform::core::Date;
using platform::core::Locale;
using platform::core::TimeZone;

namespace {

std::string text(const char* key) {
    return localizedString(key, "WeatherView");
}

std::vector<std::string> labels(std::initializer_list<const char*> days) {
    std::vector<std::string> out;
    for (const char* d : days)
        out.push_back(text((std::string("weather_components_forecast_daily_") + d).c_str()));
    return out;
}

// A day whose hourly entries carry these codes, position by position.
ForecastDay dayOfCodes(const std::vector<std::optional<std::int64_t>>& codes) {
    ForecastDay d = day(0, 10);
    std::vector<Hourly> hours;
    for (const auto& code : codes) hours.push_back(hour(code));
    d.hourly = hours;
    return d;
}

class ForecastDayTableTest : public ::testing::Test {
  protected:
    // The device is in a zone with summer time and its clock far from the place's local time:
    // neither may move the place's wall-clock hour or its weekdays.
    void SetUp() override {
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setDefault(*TimeZone::named("Europe/Rome"));
        Clock::pin(Date{1893456000});  // 2030-01-01 00:00 UTC
    }
    void TearDown() override {
        Clock::unpin();
        TimeZone::resetDefault();
        Locale::setCurrent(std::nullopt);
    }
};

}  // namespace

TEST_F(ForecastDayTableTest, LabelsAreTodayThenTheWeekdaysOfTheLocalDate) {
    struct Case {
        const char* localtime;
        std::size_t rows;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"2024-05-06 14:30", 3, labels({"today", "tuesday", "wednesday"})},
             {"2024-05-04 09:00", 3, labels({"today", "sunday", "monday"})},    // a Saturday
             {"2024-05-03 09:00", 3, labels({"today", "saturday", "sunday"})},  // a Friday
             // Across a month's end and a year's end.
             {"2024-05-31 10:00", 3, labels({"today", "saturday", "sunday"})},
             {"2024-12-30 08:00", 3, labels({"today", "tuesday", "wednesday"})},
             {"2024-05-01 17:45", 10,
              labels({"today", "thursday", "friday", "saturday", "sunday", "monday", "tuesday", "wednesday",
                      "thursday", "friday"})},
             // A wall-clock time that summer time skips in the device's zone reads as written.
             {"2026-03-29 02:30", 3, labels({"today", "monday", "tuesday"})},
         }) {
        const auto table = ForecastDayTable::make(c.localtime, days(10), 10, c.rows, 1, 20);
        ASSERT_TRUE(table) << c.localtime;
        EXPECT_EQ(table->day_day, c.expected) << c.localtime;
    }
}

TEST_F(ForecastDayTableTest, TodaysIconCountsTheHoursFromTheLocalHourOn) {
    // Position 23 alone at 23:05 and 22:59 ... all 24 positions at 00:10.
    std::vector<std::optional<std::int64_t>> codes(24, 176);
    codes[23] = 113;
    auto forecast = days(10);
    forecast[0] = dayOfCodes(codes);
    EXPECT_EQ(ForecastDayTable::make("2024-05-06 23:05", forecast, 10, 3, 1, 0)->day_icon[0], "1000_day");
    EXPECT_EQ(ForecastDayTable::make("2024-05-06 00:10", forecast, 10, 3, 1, 0)->day_icon[0], "1063_day");
    EXPECT_EQ(ForecastDayTable::make("2024-05-06 22:59", forecast, 10, 3, 1, 0)->day_icon[0], "1063_day");

    // Hours 14 to 23: 113 six times, 176 four times; the day flavour even at night.
    std::vector<std::optional<std::int64_t>> afternoon(24, 176);
    for (int h = 14; h < 20; ++h) afternoon[h] = 113;
    forecast[0] = dayOfCodes(afternoon);
    EXPECT_EQ(ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 3, 1, 0)->day_icon[0], "1000_day");
}

TEST_F(ForecastDayTableTest, IconsCountOnlyTheHoursADayHas) {
    auto forecast = days(10);
    // Twelve hours of 116: the twelve missing hours are not code 0.
    forecast[1] = dayOfCodes(std::vector<std::optional<std::int64_t>>(12, 116));
    // An entry without a code counts as 0; a day without hours, or with no hour left, gets "0000".
    forecast[2] = dayOfCodes({std::nullopt, std::nullopt, 113});
    forecast[3].hourly.reset();
    forecast[0] = dayOfCodes(std::vector<std::optional<std::int64_t>>(10, 116));  // none from 14:00 on
    // Entries past position 23 never count.
    std::vector<std::optional<std::int64_t>> long_(30, 200);
    for (int h = 0; h < 24; ++h) long_[h] = 119;
    forecast[4] = dayOfCodes(long_);
    const auto table = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 10, 1, 0);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->day_icon[1], "1003_day");
    EXPECT_EQ(table->day_icon[2], "0000");
    EXPECT_EQ(table->day_icon[3], "0000");
    EXPECT_EQ(table->day_icon[0], "0000");
    EXPECT_EQ(table->day_icon[4], "1006_day");
    // The day without hours keeps its label and temperatures.
    EXPECT_EQ(table->day_day[3], text("weather_components_forecast_daily_thursday"));
    EXPECT_EQ(table->day_min_temperature_float[3], 4);
}

TEST_F(ForecastDayTableTest, TemperaturesInTheUnitWithTheirTexts) {
    auto forecast = days(10);
    forecast[0].mintemp = 10;
    forecast[0].maxtemp = 20;
    forecast[1].maxtemp.reset();
    forecast[2].mintemp = -3;
    forecast[3].maxtemp = 25.5;
    const auto f = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 10, 2, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->day_min_temperature_float[0], 50);
    EXPECT_EQ(f->day_max_temperature_float[0], 68);
    EXPECT_EQ(f->day_max_temperature_float[1], 32);  // absent counts as 0 °C
    EXPECT_EQ(f->day_min_temperature[0], "50°");
    EXPECT_EQ(f->day_max_temperature[0], "68°");
    EXPECT_EQ(f->day_max_temperature[3], "78°");  // 77.899994
    const auto k = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 10, 3, 0);
    EXPECT_FLOAT_EQ(k->day_min_temperature_float[0], 283.149994f);
    EXPECT_EQ(k->day_min_temperature[0], "283");  // no degree sign in Kelvin
    const auto c = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 10, 1, 0);
    EXPECT_EQ(c->day_min_temperature[2], "-3°");
}

TEST_F(ForecastDayTableTest, EveryGaugeSharesTheRangeAndOnlyTheFirstCarriesTheCurrentTemperature) {
    const double lows[] = {5, 3, 7, 4, 6, 8, 2, 9, 5, 4};
    const double highs[] = {15, 12, 17, 20, 16, 18, 11, 19, 14, 13};
    std::vector<ForecastDay> forecast;
    for (int i = 0; i < 10; ++i) forecast.push_back(day(lows[i], highs[i]));
    const auto ten = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 10, 1, 18.5f);
    ASSERT_TRUE(ten);
    ASSERT_EQ(ten->data.size(), 10u);
    EXPECT_EQ(ten->day_min_temperature_float_global, 2);
    EXPECT_EQ(ten->day_max_temperature_float_global, 20);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(ten->data[i].minimunValue, 2);
        EXPECT_EQ(ten->data[i].maximimValue, 20);
        EXPECT_EQ(ten->data[i].minimunTrackValue, lows[i]);
        EXPECT_EQ(ten->data[i].maximimTrackValue, highs[i]);
        EXPECT_EQ(ten->data[i].value.has_value(), i == 0);
    }
    EXPECT_EQ(ten->data[0].value, 18.5);
    EXPECT_NE(ten->data[0].id, ten->data[1].id);

    // The card lists three days and takes its range over those three only.
    forecast[0] = day(5, 12);
    forecast[1] = day(3, 15);
    forecast[2] = day(7, 10);
    const auto three = ForecastDayTable::make("2024-05-06 14:30", forecast, 10, 3, 1, 9);
    ASSERT_EQ(three->data.size(), 3u);
    EXPECT_EQ(three->data[2].minimunValue, 3);
    EXPECT_EQ(three->data[2].maximimValue, 15);
    EXPECT_EQ(three->data[2].minimunTrackValue, 7);
    EXPECT_EQ(three->data[2].maximimTrackValue, 10);
}

TEST_F(ForecastDayTableTest, InputThatDoesNotFitGivesNoRows) {
    EXPECT_FALSE(ForecastDayTable::make("2024-05-06 14:30", days(9), 10, 3, 1, 0));
    EXPECT_FALSE(ForecastDayTable::make("2024-05-06 14:30", days(11), 10, 3, 1, 0));
    EXPECT_FALSE(ForecastDayTable::make("2024-05-06 14:30", {}, 10, 3, 1, 0));
    for (const char* bad : {"", "2024-05-06", "2024-05-06 14:30:00", "2024-02-30 10:00", "2024-05-06 24:00",
                            "06/05/2024 14:30", "-1"})
        EXPECT_FALSE(ForecastDayTable::make(bad, days(10), 10, 3, 1, 0)) << bad;
}
