// The hourly strip's cells: the hours after the present one, the sun cells and the running day
// flag, the texts in each unit and clock, and what unreadable input leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/forecast/ForecastFixtures.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "state/LocalizedString.h"

using forecast_fixtures::days;
using forecast_fixtures::hour;
using platform::core::Locale;
using platform::core::TimeZone;
using Slots = ForecastHourlyView::Slots;

namespace {

std::string text(const char* key) {
    return localizedString(key, "WeatherView");
}

// A strip at `localtime` with these sun times over ten days whose hour i has code 113 (day 0)
// or 116 (day 1), chance i % 4 * 25 and temperature i.
ForecastHourlyView strip(const char* localtime, const char* sunrise = "-1", const char* sunset = "-1",
                         const char* is_day = "1") {
    auto forecast = days(10);
    for (int d = 0; d < 2; ++d) {
        std::vector<Hourly> hours;
        for (int i = 0; i < 24; ++i) hours.push_back(hour(d == 0 ? 113 : 116, i % 4 * 25, i));
        forecast[d].hourly = hours;
    }
    return ForecastHourlyView{true, "", "", is_day, "21.6", "116", localtime, sunrise, sunset, forecast};
}

std::size_t indexOf(const std::vector<std::string>& list, const std::string& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i;
    return list.size();
}

class ForecastHourlySlotsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setDefault(*TimeZone::named("America/New_York"));
    }
    void TearDown() override {
        TimeZone::resetDefault();
        Locale::setCurrent(std::nullopt);
    }
};

}  // namespace

TEST_F(ForecastHourlySlotsTest, TheNextTwentyThreeHoursFollowThePresentOne) {
    const Slots midnight = strip("2024-05-06 00:40").slots(1, false, 10);
    ASSERT_EQ(midnight.time.size(), 24u);
    EXPECT_EQ(midnight.time[0], text("weather_components_forecast_hourly_now"));
    EXPECT_EQ(midnight.time[1], "01");
    EXPECT_EQ(midnight.time[23], "23");
    EXPECT_EQ(midnight.icon[23], "1000_day");  // all from today

    const Slots late = strip("2024-05-06 23:10").slots(1, false, 10);
    ASSERT_EQ(late.time.size(), 24u);
    EXPECT_EQ(late.time[1], "00");
    EXPECT_EQ(late.time[23], "22");
    EXPECT_EQ(late.icon[1], "1003_day");  // all from tomorrow
    EXPECT_EQ(late.temperature[23], "22°");
}

TEST_F(ForecastHourlySlotsTest, SunCellsComeAfterTheirHourAndSetTheDayFlag) {
    // Sunrise at 06:12 seen at 22:00: tomorrow's "06", then the sunrise cell.
    const Slots night = strip("2024-05-06 22:00", "06:12", "-1", "0").slots(1, false, 10);
    const std::size_t six = indexOf(night.time, "06");
    ASSERT_LT(six + 1, night.time.size());
    EXPECT_EQ(night.time[six + 1], "06:12");
    EXPECT_EQ(night.icon[six + 1], "sunrise");
    EXPECT_EQ(night.chanceOfRain[six + 1], " ");
    EXPECT_EQ(night.temperature[six + 1], text("weather_components_instruments_sunrise"));
    EXPECT_EQ(night.icon[six], "1003_night");    // the sunrise hour itself is still night
    EXPECT_EQ(night.icon[six + 2], "1003_day");  // the hour after it is day
    EXPECT_EQ(night.time.size(), 25u);
    EXPECT_EQ(strip("2024-05-06 22:00", "06:12", "-1", "0").slots(1, true, 10).time[six + 1], "06:12 AM");

    // A sun event in the present hour comes right after the now cell.
    const Slots dawn = strip("2024-05-06 06:05", "06:12", "20:21", "0").slots(1, false, 10);
    EXPECT_EQ(dawn.icon[0], "1003_night");  // the now cell keeps the place's flag
    EXPECT_EQ(dawn.icon[1], "sunrise");
    EXPECT_EQ(dawn.icon[2], "1000_day");
    const std::size_t twenty = indexOf(dawn.time, "20");
    EXPECT_EQ(dawn.icon[twenty + 1], "sunset");
    EXPECT_EQ(dawn.icon[twenty + 2], "1000_night");

    // Both in one hour: sunrise first, and night after the sunset.
    const Slots both = strip("2024-05-06 10:00", "15:05", "15:50", "1").slots(1, false, 10);
    const std::size_t fifteen = indexOf(both.time, "15");
    EXPECT_EQ(both.icon[fifteen + 1], "sunrise");
    EXPECT_EQ(both.icon[fifteen + 2], "sunset");
    EXPECT_EQ(both.icon[fifteen + 3], "1000_night");
}

TEST_F(ForecastHourlySlotsTest, ASunsetAloneClearsTheDayFlagItNeverFlipsIt) {
    // The place says night at 17:00 and only a sunset is known: the strip stays at night.
    const Slots slots = strip("2024-05-06 17:00", "-1", "20:21", "0").slots(1, false, 10);
    for (const std::string& icon : slots.icon) EXPECT_EQ(icon.find("_day"), std::string::npos) << icon;
    EXPECT_NE(indexOf(slots.icon, "sunset"), slots.icon.size());
    EXPECT_EQ(indexOf(slots.icon, "sunrise"), slots.icon.size());
}

TEST_F(ForecastHourlySlotsTest, UnreadableSunTimesGiveNoSunCells) {
    for (const char* bad : {"-1", "", "6:12 am", "25:00", "06:12:00"}) {
        const Slots slots = strip("2024-05-06 12:00", bad, bad).slots(1, false, 10);
        EXPECT_EQ(slots.time.size(), 24u) << bad;
        EXPECT_EQ(indexOf(slots.icon, "sunrise"), slots.icon.size()) << bad;
        EXPECT_EQ(indexOf(slots.icon, "sunset"), slots.icon.size()) << bad;
    }
}

TEST_F(ForecastHourlySlotsTest, HourLabelsOnBothClocks) {
    EXPECT_EQ(ForecastHourlyView::hourLabel(0, false), "00");
    EXPECT_EQ(ForecastHourlyView::hourLabel(12, false), "12");
    EXPECT_EQ(ForecastHourlyView::hourLabel(7, false), "07");
    EXPECT_EQ(ForecastHourlyView::hourLabel(0, true), "12 AM");
    EXPECT_EQ(ForecastHourlyView::hourLabel(1, true), "1 AM");
    EXPECT_EQ(ForecastHourlyView::hourLabel(12, true), "12 PM");
    EXPECT_EQ(ForecastHourlyView::hourLabel(23, true), "11 PM");
    const Slots slots = strip("2024-05-06 23:00").slots(1, true, 10);
    EXPECT_EQ(slots.time[1], "12 AM");
    EXPECT_EQ(slots.time[13], "12 PM");
}

TEST_F(ForecastHourlySlotsTest, ChancesAndTemperaturesInEachUnit) {
    const Slots c = strip("2024-05-06 00:00").slots(1, false, 10);
    EXPECT_EQ(c.chanceOfRain[0], " ");
    EXPECT_EQ(c.chanceOfRain[4], " ");  // hour 4: chance 0
    EXPECT_EQ(c.chanceOfRain[1], "25%");
    EXPECT_EQ(c.temperature[0], "22°C");
    EXPECT_EQ(c.temperature[5], "5°");
    const Slots f = strip("2024-05-06 00:00").slots(2, false, 10);
    EXPECT_EQ(f.temperature[0], "71°F");
    EXPECT_EQ(f.temperature[5], "41°");
    const Slots k = strip("2024-05-06 00:00").slots(3, false, 10);
    EXPECT_EQ(k.temperature[0], "295K");  // the now cell ends in K...
    EXPECT_EQ(k.temperature[5], "278°");  // ...the hours in a degree sign

    ForecastHourlyView full = strip("2024-05-06 00:00");
    std::vector<ForecastDay> days = full.forecast_days;
    (*days[0].hourly)[3] = hour(std::nullopt, 100, std::nullopt);
    (*days[0].hourly)[2] = hour(113, std::nullopt, 2);
    full.forecast_days = days;
    const Slots odd = full.slots(2, false, 10);
    EXPECT_EQ(odd.chanceOfRain[3], "100%");
    EXPECT_EQ(odd.icon[3], "0000");
    EXPECT_EQ(odd.temperature[3], "32°");
    EXPECT_EQ(odd.chanceOfRain[2], " ");
}

TEST_F(ForecastHourlySlotsTest, InputThatDoesNotFitLeavesTheNowCellAlone) {
    EXPECT_EQ(strip("2024-05-06 12:00").slots(1, false, 9).time.size(), 1u);  // a forecast of ten, nine asked
    ForecastHourlyView nine = strip("2024-05-06 12:00");
    std::vector<ForecastDay> days = nine.forecast_days;
    days.pop_back();
    nine.forecast_days = days;
    EXPECT_EQ(nine.slots(1, false, 10).time.size(), 1u);
    for (const char* bad : {"", "2024-05-06", "garbage", "2024-05-06T07:00"}) {
        const Slots slots = strip(bad, "06:00", "20:00").slots(1, false, 10);
        ASSERT_EQ(slots.time.size(), 1u) << bad;
        EXPECT_EQ(slots.temperature[0], "22°C");
    }
    // A text that is no number: 0 degrees, code 0, night.
    ForecastHourlyView blank = strip("bad");
    blank.temperature = "";
    blank.weather_code = "x";
    blank.is_day = "yes";
    const Slots slots = blank.slots(2, false, 10);
    EXPECT_EQ(slots.temperature[0], "32°F");
    EXPECT_EQ(slots.icon[0], "0000");
    blank.weather_code = "113";
    EXPECT_EQ(blank.slots(1, false, 10).icon[0], "1000_night");
}

TEST_F(ForecastHourlySlotsTest, TimesFollowTheClockWithoutShifting) {
    EXPECT_EQ(ForecastHourlyView::formatTime("07:00", false), "07:00");
    EXPECT_EQ(ForecastHourlyView::formatTime("07:00", true), "07:00 AM");
    EXPECT_EQ(ForecastHourlyView::formatTime("00:00", true), "12:00 AM");
    EXPECT_EQ(ForecastHourlyView::formatTime("18:00", false), "18:00");
    EXPECT_EQ(ForecastHourlyView::formatTime("18:00", true), "06:00 PM");
    EXPECT_EQ(ForecastHourlyView::formatTime("-1", true), "-1");
}
