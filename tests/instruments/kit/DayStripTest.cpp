// The ten day chips: their dates, labels, colours and taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/DayStrip.h"
#include "platform/core/TimeZone.h"
#include "ui/CalendarChart.h"

using platform::core::Date;
using platform::core::TimeZone;

namespace {

class DayStripTest : public instruments_testing::InstrumentTest {
  protected:
    static std::vector<std::string> labels(const std::vector<ForecastDay>& days, const char* pattern) {
        std::vector<std::string> out;
        CalendarChart chart;
        for (Date d : day_strip::chipDates(days)) out.push_back(chart.formatDate(d, pattern));
        return out;
    }
    static std::vector<ForecastDay> from(const std::string& date) {
        ForecastDay day;
        day.date = date;
        return {day};
    }
};

// A page with nothing but the strip.
struct StripPage {
    std::vector<ForecastDay> forecast_days;
    struct State : platform::view::ViewState {
        platform::view::State<std::int64_t> selectedDay{this, 0};
        CalendarChart calendarChart;
    };
    platform::view::View body(State& state, platform::view::Context&) const {
        return day_strip::strip(forecast_days, *state.selectedDay, state.selectedDay.binding(),
                                state.calendarChart);
    }
};

}  // namespace

TEST_F(DayStripTest, TenChipsAcrossAMonthEndFromTheFirstForecastDayOnly) {
    const auto days = from("2026-01-30");
    EXPECT_EQ(labels(days, "dd"),
              (std::vector<std::string>{"30", "31", "01", "02", "03", "04", "05", "06", "07", "08"}));
    EXPECT_EQ(labels(days, "EEE")[0], "Fri");
    EXPECT_EQ(labels(days, "EEE")[3], "Mon");
}

TEST_F(DayStripTest, CalendarDaysAcrossAnAutumnClockChangeNeverRepeatADate) {
    // Europe/Rome goes back an hour in the night of 25 October 2026: that day lasts 25 hours,
    // so whole 86,400-second steps would give the 25th twice.
    TimeZone::setDefault(*TimeZone::named("Europe/Rome"));
    const auto days = from("2026-10-24");
    EXPECT_EQ(labels(days, "dd"),
              (std::vector<std::string>{"24", "25", "26", "27", "28", "29", "30", "31", "01", "02"}));
    // The spring change, a 23-hour day, skips none either.
    EXPECT_EQ(labels(from("2026-03-28"), "dd")[2], "30");
}

TEST_F(DayStripTest, WithoutAReadableFirstDateTheChipsCountFromNow) {
    for (const auto& days : {std::vector<ForecastDay>{}, from(""), from("tomorrow")}) {
        const auto dates = day_strip::chipDates(days);
        ASSERT_EQ(dates.size(), 10u);
        EXPECT_EQ(CalendarChart().formatDate(dates[0], "dd"), "10");
        EXPECT_EQ(CalendarChart().formatDate(dates[9], "dd"), "19");
    }
}

TEST_F(DayStripTest, ATapChoosesAChipWhichTurnsBlackWithItsDot) {
    platform::view::testing::Scene scene(platform::view::View(StripPage{from("2026-03-10")}), {393, 120});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findIdentifier("day_chip_9"));
    EXPECT_FALSE(scene.findIdentifier("day_chip_10"));
    EXPECT_TRUE(scene.findText("10"));
    EXPECT_TRUE(scene.findText("Tue"));

    scene.tap(scene.findIdentifier("day_chip_3"));
    EXPECT_EQ(*scene.state<StripPage>().selectedDay, 3);
    scene.writePNG(instruments_testing::snapshotPath("day-strip-chip-3.png"));
}
