// Where the sun stands on the dial, and the tiles' time texts.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sun/SunPosition.h"

using sun_position::Pictures;
using sun_position::Position;

namespace {

const Pictures kStandard{"Sun_day", "Sun_night", ""};
const Pictures kSabrel{"instruments_sun_sabrel_sun_day", "instruments_sun_sabrel_sun_night",
                       "instruments_sun_sabrel_axis"};

class SunPositionTest : public instruments_testing::InstrumentTest {};

}  // namespace

TEST_F(SunPositionTest, TheSunCrossesTheDayAndTheMoonTheNight) {
    struct Case {
        const char *sunrise, *sunset, *local;
        bool day;
        double angle;
    };
    for (const Case& c : {
             Case{"06:00", "18:00", "2000-01-11 08:00", true, 30},
             Case{"06:00", "18:00", "2000-01-11 12:00", true, 90},
             Case{"06:00", "18:00", "2000-01-11 20:00", false, 30},
             Case{"06:00", "18:00", "2000-01-11 21:00", false, 45},
             Case{"06:00", "18:00", "2000-01-11 04:00", false, 150},
             Case{"06:00", "18:00", "2000-01-11 03:00", false, 135},
             Case{"06:00", "18:00", "2000-01-11 18:00", false, 0},  // at sunset the night starts
             Case{"06:30", "19:30", "2000-01-11 12:00", true, 76.15384615384616},
             Case{"06:30", "19:30", "2000-01-11 00:00", false, 73.63636363636364},
             Case{"06:00", "20:00", "2026-03-10 13:00", true, 90},
             Case{"06:00", "20:00", "2026-03-10 22:00", false, 36},
             Case{"06:00", "20:00", "2026-03-10 04:00", false, 144},
             // A sunset before its sunrise: never day.
             Case{"02:00", "00:30", "2000-01-11 12:00", false, 81.17647058823529},
             Case{"02:00", "00:30", "2000-01-11 01:00", false, 172.94117647058823},
             Case{"03:00", "00:30", "2000-01-11 12:00", false, 78.11320754716981},
             Case{"03:00", "00:30", "2000-01-11 01:00", false, 166.41509433962264},
             // The same sunrise and sunset: never day.
             Case{"00:00", "00:00", "2000-01-11 18:00", false, 135},
         }) {
        SCOPED_TRACE(std::string(c.sunrise) + "-" + c.sunset + " at " + c.local);
        for (const Pictures& pictures : {kStandard, kSabrel}) {
            const auto p = sun_position::sunPosition(c.sunrise, c.sunset, c.local, pictures, {"x", "y", 12});
            ASSERT_TRUE(p);
            EXPECT_EQ(p->sun_image, c.day ? pictures.day : pictures.night);
            EXPECT_EQ(p->sun_axis, pictures.axis);
            EXPECT_DOUBLE_EQ(p->angle, c.angle);
        }
    }
}

TEST_F(SunPositionTest, AtTheMinuteOfSunriseTheSunKeepsItsAngle) {
    const auto p = sun_position::sunPosition("06:00", "18:00", "2000-01-11 06:00", kSabrel, {"x", "y", 42});
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Position{"instruments_sun_sabrel_sun_day", "instruments_sun_sabrel_axis", 42}));
}

TEST_F(SunPositionTest, TimesThatDoNotReadPlaceNoSun) {
    for (const auto& [sunrise, sunset, local] :
         {std::tuple{"-1", "18:00", "2000-01-11 08:00"}, std::tuple{"06:00", "", "2000-01-11 08:00"},
          std::tuple{"6:00", "18:00", "2000-01-11 08:00"}, std::tuple{"06:00", "24:00", "2000-01-11 08:00"},
          std::tuple{"06:00", "18:00", "-1"}, std::tuple{"06:00", "18:00", "2000-01-11"},
          std::tuple{"06:00", "18:00", "2000-01-11 8:00"},
          std::tuple{"06:00", "18:00", "2000-01-11T08:00"}}) {
        SCOPED_TRACE(std::string(sunrise) + " " + sunset + " " + local);
        EXPECT_FALSE(sun_position::sunPosition(sunrise, sunset, local, kStandard, {}));
    }
}

TEST_F(SunPositionTest, EventTimesFollowTheUsersClock) {
    EXPECT_EQ(sun_position::eventTimeText("18:00", false), "18:00");
    EXPECT_EQ(sun_position::eventTimeText("18:00", true), "06:00 PM");
    EXPECT_EQ(sun_position::eventTimeText("00:00", true), "12:00 AM");
    EXPECT_EQ(sun_position::eventTimeText("06:30", true), "06:30 AM");
    EXPECT_EQ(sun_position::eventTimeText("-1", false), "-");
    EXPECT_EQ(sun_position::eventTimeText("", true), "-");
}

TEST_F(SunPositionTest, ThePlacesClockIsTheUtcTimeOfOneReadingMovedByItsOffset) {
    using platform::core::Date;
    const Date morning{1773137740};  // 10 March 2026, 10:15:40 UTC
    EXPECT_EQ(sun_position::localTimeText(morning, 5.5, false), "15:45");
    EXPECT_EQ(sun_position::localTimeText(morning, 0, false), "10:15") << "no offset: UTC";
    EXPECT_EQ(sun_position::localTimeText(morning, 5.5, true), "03:45 PM");
    const Date night{1773105600};  // 10 March 2026, 01:20 UTC
    EXPECT_EQ(sun_position::localTimeText(night, -3, false), "22:20");
    EXPECT_EQ(sun_position::localTimeText(night, 14, false), "15:20");
    // An offset that is no number, or no place's (beyond 18 hours), leaves UTC's clock.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 20.0, -1e300})
        EXPECT_EQ(sun_position::localTimeText(morning, bad, false), "10:15") << bad;
    // Whatever the device's zone.
    platform::core::TimeZone::setDefault(*platform::core::TimeZone::named("America/New_York"));
    EXPECT_EQ(sun_position::localTimeText(morning, 5.5, false), "15:45");
}

TEST_F(SunPositionTest, TheSamplesClockReadsItsLocalTimeInTheDevicesZone) {
    EXPECT_EQ(sun_position::sampleLocalTimeText("2000-01-11 08:00", 0, false), "08:00");
    platform::core::TimeZone::setDefault(*platform::core::TimeZone::named("Europe/Rome"));
    EXPECT_EQ(sun_position::sampleLocalTimeText("2000-01-11 08:00", 0, false), "07:00");
    platform::core::TimeZone::setDefault(*platform::core::TimeZone::named("America/Bogota"));
    EXPECT_EQ(sun_position::sampleLocalTimeText("2000-01-11 08:00", 0, false), "13:00");
    EXPECT_EQ(sun_position::sampleLocalTimeText("2000-01-11 08:00", 0, true), "01:00 PM");
}
