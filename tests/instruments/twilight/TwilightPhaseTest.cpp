// Where a time of day stands among a day's sun events: the half, the sun's offset and the
// description, at each boundary minute of a worked day and with events missing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "instruments/kit/ClockTime.h"
#include "instruments/twilight/TwilightPhase.h"

using twilight_phase::Events;
using twilight_phase::Phase;

namespace {

int minute(const char* text) { return *clock_time::minuteOf(text); }

// The worked day: the morning's events 04:10 to 06:09, solar noon 13:20, the evening's 19:40 to 21:50.
Events workedDay() {
    return Events::of("04:10", "04:50", "05:30", "06:05", "06:09", "19:40", "19:44", "20:20", "21:05", "21:50", "13:20");
}

std::string key(const char* row) { return std::string("weather_components_instruments_twilight_") + row; }

}  // namespace

TEST(TwilightPhaseTest, TheWorkedDayGivesEachRowFromItsEventsMinute) {
    struct Case {
        const char* now;
        bool evening;
        double move;
        const char* row;
    };
    for (const Case c : {Case{"00:00", false, 0, "night_description"}, Case{"00:30", false, 0, "night_description"},
                         Case{"03:00", false, 0, "night_description"}, Case{"04:09", false, 0, "night_description"},
                         Case{"04:10", false, -20, "night_end"}, Case{"04:49", false, -20, "night_end"},
                         Case{"04:50", false, -38, "nautical_down"}, Case{"05:00", false, -38, "nautical_down"},
                         Case{"05:30", false, -56, "down"}, Case{"06:05", false, -74, "sunrise"},
                         Case{"06:07", false, -74, "sunrise"}, Case{"06:09", false, -92, "sunrise_end"},
                         Case{"06:10", false, -112, "day_description"}, Case{"13:20", false, -112, "day_description"},
                         Case{"13:21", true, 0, "day_description"}, Case{"18:00", true, 0, "day_description"},
                         Case{"19:40", true, 20, "sunset_start"}, Case{"19:44", true, 38, "sunset"},
                         Case{"20:20", true, 56, "dusk"}, Case{"21:05", true, 74, "nautical_dusk"},
                         Case{"21:49", true, 74, "nautical_dusk"}, Case{"21:50", true, 92, "night"},
                         Case{"21:51", true, 112, "night_description"}, Case{"23:59", true, 112, "night_description"}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(twilight_phase::phaseAt(workedDay(), minute(c.now)), (Phase{c.evening, c.move, key(c.row)}));
    }
}

TEST(TwilightPhaseTest, AMissingEventOnTheWayGivesNoPhaseNeverOneReadAtMidnight) {
    const Phase noMorning{false, 0, std::nullopt}, noEvening{true, 0, std::nullopt};
    // A polar summer's morning: no night, no nautical dawn, dawn at 04:30.
    Events light = workedDay();
    light.night_end = light.nautical_down = std::nullopt;
    light.down = minute("04:30");
    EXPECT_EQ(twilight_phase::phaseAt(light, minute("03:00")), noMorning);
    EXPECT_EQ(twilight_phase::phaseAt(light, minute("00:00")), noMorning);

    // An event missing beyond the one reached does not matter.
    Events noSunriseEnd = workedDay();
    noSunriseEnd.sunrise_end = std::nullopt;
    EXPECT_EQ(twilight_phase::phaseAt(noSunriseEnd, minute("05:00")), (Phase{false, -38, key("nautical_down")}));
    EXPECT_EQ(twilight_phase::phaseAt(noSunriseEnd, minute("06:30")), noMorning);

    // A day without sunset: every evening minute.
    const Events noEvents = Events::of("04:10", "04:50", "05:30", "06:05", "06:09", "-1", "-1", "-1", "-1", "-1", "13:20");
    for (const char* now : {"13:21", "18:00", "23:59"}) EXPECT_EQ(twilight_phase::phaseAt(noEvents, minute(now)), noEvening) << now;

    // Without solar noon the half cannot be told.
    Events noNoon = workedDay();
    noNoon.solar_noon = std::nullopt;
    for (const char* now : {"00:00", "12:00", "20:00"}) EXPECT_EQ(twilight_phase::phaseAt(noNoon, minute(now)), Phase{}) << now;

    // Texts that are no time are no events.
    const Events unreadable = Events::of("6:30 AM", "", "-1 ", "06:05", "06:09", "19:40", "19:44", "20:20", "21:05", "21:50", "13:20");
    EXPECT_EQ(twilight_phase::phaseAt(unreadable, minute("03:00")), noMorning);
}
