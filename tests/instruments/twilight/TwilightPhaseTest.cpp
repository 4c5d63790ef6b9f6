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

int minute(const char* text) {
    return *clock_time::minuteOf(text);
}

// The worked day: the morning's events 04:10 to 06:09, solar noon 13:20, the evening's 19:40 to 21:50.
Events workedDay() {
    return Events::of("04:10", "04:50", "05:30", "06:05", "06:09", "19:40", "19:44", "20:20", "21:05",
                      "21:50", "13:20");
}

std::string key(const char* row) {
    return std::string("weather_components_instruments_twilight_") + row;
}

}  // namespace

TEST(TwilightPhaseTest, TheWorkedDayGivesEachRowFromItsEventsMinute) {
    struct Case {
        const char* now;
        bool evening;
        double move;
        const char* row;
    };
    for (const Case c : {Case{"00:00", false, 0, "night_description"},
                         Case{"00:30", false, 0, "night_description"},
                         Case{"03:00", false, 0, "night_description"},
                         Case{"04:09", false, 0, "night_description"},
                         Case{"04:10", false, -20, "night_end"},
                         Case{"04:49", false, -20, "night_end"},
                         Case{"04:50", false, -38, "nautical_down"},
                         Case{"05:00", false, -38, "nautical_down"},
                         Case{"05:30", false, -56, "down"},
                         Case{"06:05", false, -74, "sunrise"},
                         Case{"06:07", false, -74, "sunrise"},
                         Case{"06:09", false, -92, "sunrise_end"},
                         Case{"06:10", false, -112, "day_description"},
                         Case{"13:20", false, -112, "day_description"},
                         Case{"13:21", true, 0, "day_description"},
                         Case{"18:00", true, 0, "day_description"},
                         Case{"19:40", true, 20, "sunset_start"},
                         Case{"19:44", true, 38, "sunset"},
                         Case{"20:20", true, 56, "dusk"},
                         Case{"21:05", true, 74, "nautical_dusk"},
                         Case{"21:49", true, 74, "nautical_dusk"},
                         Case{"21:50", true, 92, "night"},
                         Case{"21:51", true, 112, "night_description"},
                         Case{"23:59", true, 112, "night_description"}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(twilight_phase::phaseAt(workedDay(), minute(c.now)),
                  (Phase{c.evening, c.move, key(c.row)}));
    }
}

// A missing event ("-1", empty, or any text that is no time) counts as 00:00: the walk passes it
// as a time the day has already reached.
TEST(TwilightPhaseTest, AMissingEventCountsAsMidnight) {
    struct Case {
        const char* what;
        Events events;
        const char* now;
        bool evening;
        double move;
        const char* row;
    };
    // Tromsø on 21 December: no sunrise or sunset, dawn 09:31 to dusk 13:53 around noon at 11:42.
    const Events tromso =
        Events::of("06:28", "07:47", "09:31", "-1", "-1", "-1", "-1", "13:53", "15:38", "16:56", "11:42");
    Events light = workedDay();  // a polar summer's morning: no night, no nautical dawn
    light.night_end = light.nautical_down = 0;
    light.down = minute("04:30");
    const Events noEvening =
        Events::of("04:10", "04:50", "05:30", "06:05", "06:09", "-1", "-1", "-1", "-1", "-1", "13:20");
    const Events noMorning =
        Events::of("-1", "", "-1", "-1", "-1", "19:40", "19:44", "20:20", "21:05", "21:50", "13:20");
    const Events noNoon = Events::of("04:10", "04:50", "05:30", "06:05", "06:09", "19:40", "19:44", "20:20",
                                     "21:05", "21:50", "-1");
    const Events unreadable = Events::of("6:30 AM", "", "-1 ", "06:05", "06:09", "19:40", "19:44", "20:20",
                                         "21:05", "21:50", "13:20");
    const Case cases[] = {
        {"polar night before dawn", tromso, "08:00", false, -38, "nautical_down"},
        {"polar night after dawn", tromso, "10:00", false, -112, "day_description"},
        {"polar night after noon", tromso, "12:30", true, 38, "sunset"},
        {"polar night at dusk", tromso, "14:00", true, 56, "dusk"},
        {"polar night after night fell", tromso, "17:30", true, 112, "night_description"},
        {"polar summer before dawn", light, "03:00", false, -38, "nautical_down"},
        {"no morning events", noMorning, "06:00", false, -112, "day_description"},
        {"no morning events, at midnight", noMorning, "00:00", false, -20, "night_end"},
        {"no evening events", noEvening, "13:21", true, 112, "night_description"},
        {"no evening events, late", noEvening, "23:59", true, 112, "night_description"},
        {"no solar noon, midnight", noNoon, "00:00", false, 0, "night_description"},
        {"no solar noon, morning", noNoon, "05:00", true, 0, "day_description"},
        {"texts that are no time", unreadable, "03:00", false, -56, "down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + c.now);
        EXPECT_EQ(twilight_phase::phaseAt(c.events, minute(c.now)), (Phase{c.evening, c.move, key(c.row)}));
    }
}
