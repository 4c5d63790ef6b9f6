// The place's present time and the shown form of the services' event times.

#include <gtest/gtest.h>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/ClockTime.h"

namespace {

class ClockTimeTest : public instruments_testing::InstrumentTest {};

// Seconds since 1970 of 10 March 2026 at h:m:s UTC.
platform::core::Date at(int h, int m, int s = 0) {
    return platform::core::Date{1773100800.0 + h * 3600 + m * 60 + s};
}

}  // namespace

TEST_F(ClockTimeTest, ThePlacesTimeIsTheUtcTimeOfDayPlusItsOffsetWithTheSecondsDropped) {
    struct Case {
        platform::core::Date now;
        double offset;
        const char* shown;
    };
    for (const Case c :
         {Case{at(23, 30, 40), 2, "01:30"}, Case{at(10, 20, 45), 5.75, "16:05"},
          Case{at(2, 0), -3.5, "22:30"}, Case{at(0, 30), -5, "19:30"}, Case{at(22, 40, 59), 3, "01:40"},
          Case{at(9, 0), 0, "09:00"}, Case{at(9, 0), -12, "21:00"}, Case{at(9, 0), 14, "23:00"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(clock_time::text(clock_time::placeMinute(c.now, c.offset), false), c.shown);
    }
}

TEST_F(ClockTimeTest, EventsShowInTheUsersClockAndAMissingOneAsADash) {
    struct Case {
        const char* event;
        const char* h24;
        const char* h12;
    };
    for (const Case c : {Case{"05:07", "05:07", "05:07 AM"}, Case{"00:00", "00:00", "12:00 AM"},
                         Case{"12:30", "12:30", "12:30 PM"}, Case{"23:59", "23:59", "11:59 PM"},
                         Case{"-1", "-", "-"}, Case{"", "-", "-"}, Case{"-1 ", "-", "-"},
                         Case{"6:30 AM", "-", "-"}, Case{"24:00", "-", "-"}, Case{"07:60", "-", "-"}}) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(clock_time::shown(c.event, false), c.h24);
        EXPECT_EQ(clock_time::shown(c.event, true), c.h12);
        // Where the service's own text is kept, a time stays as it came and a missing one is a dash.
        EXPECT_EQ(clock_time::shownAsGiven(c.event), std::string(c.h24) == "-" ? "-" : c.event);
    }
}

TEST_F(ClockTimeTest, TheClockRuleTestsTheStoredRowBeforeItsOption) {
    using units_testing::unitRow;
    EXPECT_FALSE(clock_time::is12h({unitRow(0, 5, 13)}, true));  // nothing stored: the 24-hour clock
    EXPECT_FALSE(clock_time::is12h({unitRow(1, 5, 12)}, true));
    EXPECT_TRUE(clock_time::is12h({unitRow(1, 5, 13)}, false));
    EXPECT_TRUE(clock_time::is12h({unitRow(1, 5, 7)}, true));  // another option keeps the clock
    EXPECT_FALSE(clock_time::is12h({unitRow(1, 5, 7)}, false));
}
