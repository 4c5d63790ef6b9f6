// The place's wall clock and the shown form of the services' event times.

#include <gtest/gtest.h>

#include <limits>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/ClockTime.h"
#include "platform/core/TimeZone.h"

namespace {

class ClockTimeTest : public instruments_testing::InstrumentTest {};

// Seconds since 1970 of 10 March 2026 at h:m:s UTC.
platform::core::Date at(int h, int m, int s = 0) {
    return platform::core::Date{1773100800.0 + h * 3600 + m * 60 + s};
}

}  // namespace

TEST_F(ClockTimeTest, ThePlacesClockIsUtcMovedByItsOffsetAndNoPlacesOffsetLeavesUtc) {
    using platform::core::Date;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Date now;
        double offset;
        clock_time::PlaceTime place;  // year, month, day, hour, minute, second
    };
    for (const Case c : {
             Case{at(9, 0), 0, {2026, 3, 10, 9, 0, 0}},
             Case{at(9, 15, 7), 2, {2026, 3, 10, 11, 15, 7}},  // whole hours
             Case{at(9, 15, 7), -5, {2026, 3, 10, 4, 15, 7}},
             Case{at(10, 15, 40), 5.5, {2026, 3, 10, 15, 45, 40}},  // half an hour
             Case{at(10, 20, 45), 5.75, {2026, 3, 10, 16, 5, 45}},  // three quarters
             Case{at(2, 0), -3.5, {2026, 3, 9, 22, 30, 0}},         // the day before
             Case{at(1, 20), -9.75, {2026, 3, 9, 15, 35, 0}},
             Case{at(23, 30, 40), 2, {2026, 3, 11, 1, 30, 40}},  // across midnight
             Case{at(22, 40, 59), 3, {2026, 3, 11, 1, 40, 59}},
             Case{at(23, 59, 59), 0.25, {2026, 3, 11, 0, 14, 59}},
             Case{at(0, 30), -5, {2026, 3, 9, 19, 30, 0}},
             Case{at(9, 0), -12, {2026, 3, 9, 21, 0, 0}},
             Case{at(9, 0), 14, {2026, 3, 10, 23, 0, 0}},
             Case{at(9, 0), 18, {2026, 3, 11, 3, 0, 0}},  // 18 hours: a fixed zone's longest
             Case{at(9, 0), -18, {2026, 3, 9, 15, 0, 0}},
             Case{Date{1798758000}, 1, {2027, 1, 1, 0, 0, 0}},          // 31 Dec 2026, 23:00 UTC
             Case{Date{1773137740.999}, 0, {2026, 3, 10, 10, 15, 40}},  // fractions dropped
             Case{Date{-0.5}, 0, {1969, 12, 31, 23, 59, 59}},
             Case{Date{-0.5}, 1, {1970, 1, 1, 0, 59, 59}},
             // An offset that is no number, or no place's, leaves UTC's clock.
             Case{at(23, 30, 40), nan, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), inf, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), -inf, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), 18.25, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), -18.5, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), 24, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), 1e300, {2026, 3, 10, 23, 30, 40}},
             Case{at(23, 30, 40), -1e300, {2026, 3, 10, 23, 30, 40}},
         }) {
        SCOPED_TRACE(testing::Message() << c.now.timeIntervalSince1970 << " at " << c.offset);
        // The device's zone plays no part.
        for (const char* zone : {"GMT", "America/New_York", "Asia/Tokyo", "Asia/Kathmandu"}) {
            platform::core::TimeZone::setDefault(*platform::core::TimeZone::named(zone));
            const clock_time::PlaceTime place = clock_time::placeTime(c.now, c.offset);
            EXPECT_EQ(place, c.place) << zone << ": " << place.year << "-" << place.month << "-" << place.day
                                      << " " << place.hour << ":" << place.minute << ":" << place.second;
        }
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
