// The blue and golden hours of a day: the derived times, the phase at each boundary minute, the
// countdowns, and days with events missing.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/ClockTime.h"
#include "instruments/photography/GoldenHour.h"
#include "platform/view/LocalizedText.h"

using golden_hour::Events;

namespace {

class GoldenHourTest : public instruments_testing::InstrumentTest {
  protected:
    static int at(const char* time) { return *clock_time::minuteOf(time); }
    static std::string k(const char* name) {
        return platform::view::localizedText(std::string("weather_components_instruments_photography_") +
                                             name);
    }
    static std::string minutes(int n) { return std::to_string(n) + " " + k("minutes"); }
    static std::string left(const char* key, int n) { return k(key) + " " + minutes(n); }
    static std::string length(int n) { return k("duration") + " " + minutes(n); }
    // Dawn 06:00, sunrise 06:30, the golden hour's end 07:10, solar noon 12:30, the golden hour
    // from 19:10, sunset 20:00, dusk 20:30.
    static Events day() { return Events::of("06:00", "06:30", "07:10", "12:30", "19:10", "20:00", "20:30"); }
};

}  // namespace

TEST_F(GoldenHourTest, TheBlueHoursTakeAThirdOfTheMorningsTwilightAndTheLastThirdOfTheEvenings) {
    struct Case {
        const char *down, *sunrise, *blueEnd;
    };
    for (const Case c : {Case{"06:00", "06:30", "06:10"}, Case{"06:00", "06:31", "06:11"},
                         Case{"06:00", "06:32", "06:11"}}) {
        SCOPED_TRACE(c.sunrise);
        EXPECT_EQ(golden_hour::morningBlueEnd(Events::of(c.down, c.sunrise, "", "", "", "", "")),
                  at(c.blueEnd));
    }
    struct Evening {
        const char *sunset, *dusk, *blueStart;
    };
    for (const Evening c : {Evening{"20:00", "20:30", "20:20"}, Evening{"20:00", "20:31", "20:20"},
                            Evening{"20:00", "20:32", "20:21"}, Evening{"23:40", "00:20", "00:06"}}) {
        SCOPED_TRACE(c.dusk);
        EXPECT_EQ(golden_hour::eveningBlueStart(Events::of("", "", "", "", "", c.sunset, c.dusk)),
                  at(c.blueStart));
    }
    EXPECT_FALSE(golden_hour::morningBlueEnd(Events::of("-1", "06:30", "", "", "", "", "")));
    EXPECT_FALSE(golden_hour::eveningBlueStart(Events::of("", "", "", "", "", "20:00", "")));
}

TEST_F(GoldenHourTest, ThePhaseFollowsTheWindowsFromTheirFirstMinuteToTheirLast) {
    struct Case {
        const char* now;
        std::string first, second, third;
        bool morningSet;
        bool evening;
    };
    const std::string blank = platform::view::localizedText(" ");
    const Case cases[] = {
        {"05:00", k("golden_hour_morning_1"), "1 " + k("hour") + " " + minutes(0), blank, true, false},
        {"06:00", k("now"), k("golden_hour_morning_2"), left("golden_hour_morning_4", 10), true, false},
        {"06:05", k("now"), k("golden_hour_morning_2"), left("golden_hour_morning_4", 5), true, false},
        {"06:10", k("now"), k("golden_hour_morning_2"), k("golden_hour_morning_3"), true, false},
        {"06:11", k("now"), k("golden_hour_morning_5"), left("golden_hour_morning_4", 59), true, false},
        {"07:10", k("now"), k("golden_hour_morning_5"), k("golden_hour_morning_3"), true, false},
        {"07:11", k("golden_hour_evening_1"), "11 " + k("hours") + " " + minutes(59), blank, false, false},
        {"12:30", k("golden_hour_evening_1"), "6 " + k("hours") + " " + minutes(40), blank, false, false},
        {"12:31", k("golden_hour_evening_1"), "6 " + k("hours") + " " + minutes(39), blank, false, true},
        {"19:10", k("now"), k("golden_hour_evening_2"), left("golden_hour_evening_4", 70), false, true},
        {"20:20", k("now"), k("golden_hour_evening_2"), k("golden_hour_evening_3"), false, true},
        {"20:21", k("now"), k("golden_hour_evening_5"), left("golden_hour_evening_4", 9), false, true},
        {"20:30", k("now"), k("golden_hour_evening_5"), k("golden_hour_evening_3"), false, true},
        {"20:31", k("golden_hour_morning_1"), "9 " + k("hours") + " " + minutes(29), blank, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const auto t = golden_hour::compute(day(), at(c.now), false);
        EXPECT_EQ(t.primary_1, c.first);
        EXPECT_EQ(t.primary_2, c.second);
        EXPECT_EQ(t.primary_3, c.third);
        EXPECT_EQ(t.invert_image, c.morningSet);
        EXPECT_EQ(t.now_between_solar_noon_nadir, c.evening);
        if (c.morningSet) {
            EXPECT_EQ(t.secondary_0, k("morning"));
            EXPECT_EQ(t.secondary_1, "06:00-06:10");
            EXPECT_EQ(t.secondary_2, length(10));
            EXPECT_EQ(t.secondary_3, "06:10-07:10");
            EXPECT_EQ(t.secondary_4, length(60));
        } else {
            EXPECT_EQ(t.secondary_0, k("evening"));
            EXPECT_EQ(t.secondary_1, "19:10-20:20");
            EXPECT_EQ(t.secondary_2, length(70));
            EXPECT_EQ(t.secondary_3, "20:20-20:30");
            EXPECT_EQ(t.secondary_4, length(10));
        }
    }
    // After dusk the countdown runs to the next day's dawn.
    const auto late = golden_hour::compute(
        Events::of("05:40", "06:10", "07:00", "12:30", "19:10", "20:00", "20:30"), at("22:10"), false);
    EXPECT_EQ(late.primary_2, "7 " + k("hours") + " " + minutes(30));
    // The 12-hour clock in the windows.
    EXPECT_EQ(golden_hour::compute(day(), at("06:05"), true).secondary_1, "06:00 AM-06:10 AM");
}

TEST_F(GoldenHourTest, CountdownsSplitIntoHoursAndAPassedOneShowsADash) {
    EXPECT_EQ(golden_hour::countdownText(59), minutes(59));
    EXPECT_EQ(golden_hour::countdownText(60), "1 " + k("hour") + " " + minutes(0));
    EXPECT_EQ(golden_hour::countdownText(125), "2 " + k("hours") + " " + minutes(5));
    EXPECT_EQ(golden_hour::countdownText(0), minutes(0));
    EXPECT_EQ(golden_hour::countdownText(-1), "-");
    EXPECT_EQ(golden_hour::countdownText(-75), "-");
    // A golden hour that has begun before the morning's ended counts down to nothing.
    const auto odd = golden_hour::compute(
        Events::of("06:00", "06:30", "07:10", "12:30", "07:00", "20:00", "20:30"), at("08:00"), false);
    EXPECT_EQ(odd.primary_1, k("golden_hour_evening_1"));
    EXPECT_EQ(odd.primary_2, "-");
}

TEST_F(GoldenHourTest, MissingEventsAreNeverReadAsMidnight) {
    const auto none =
        golden_hour::compute(Events::of("-1", "-1", "-1", "-1", "-1", "-1", "-1"), at("10:00"), false);
    EXPECT_EQ(none.primary_1, "");
    EXPECT_EQ(none.primary_2, "-");
    EXPECT_EQ(none.primary_3, "");
    EXPECT_TRUE(none.invert_image);
    EXPECT_FALSE(none.now_between_solar_noon_nadir);
    EXPECT_EQ(none.secondary_1, "-");
    EXPECT_EQ(none.secondary_2, k("duration") + " - " + k("minutes"));
    EXPECT_EQ(none.secondary_3, "-");

    // No dusk: the evening's blue hour cannot be told, its golden hour can.
    const auto noDusk = golden_hour::compute(
        Events::of("06:00", "06:30", "07:10", "12:30", "19:10", "20:00", ""), at("19:30"), false);
    EXPECT_EQ(noDusk.primary_2, "-");
    EXPECT_EQ(noDusk.secondary_1, "-");
    EXPECT_EQ(noDusk.secondary_3, "-");
    // Before a missing dawn: no countdown.
    const auto noDawn = golden_hour::compute(
        Events::of("", "06:30", "07:10", "12:30", "19:10", "20:00", "20:30"), at("05:00"), false);
    EXPECT_EQ(noDawn.primary_2, "-");
    EXPECT_EQ(noDawn.secondary_3, "-");

    // A dusk after midnight: the evening's blue hour runs into the night.
    const auto night = golden_hour::compute(
        Events::of("04:10", "04:50", "05:40", "13:00", "22:50", "23:40", "00:20"), at("23:59"), false);
    EXPECT_EQ(night.secondary_1, "22:50-00:06");
    EXPECT_EQ(night.secondary_2, length(76));
    EXPECT_EQ(night.secondary_3, "00:06-00:20");
    EXPECT_EQ(night.secondary_4, length(14));
    EXPECT_EQ(night.primary_2, k("golden_hour_evening_2"));
    EXPECT_EQ(night.primary_3, left("golden_hour_evening_4", 7));
}
