#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Locale.h"
#include "platform/core/Localization.h"
#include "platform/core/TimeZone.h"
#include "weather/DateHelpers.h"

using platform::core::Clock;
using platform::core::Date;
using platform::core::Locale;
using platform::core::Localization;
using platform::core::TimeZone;

namespace {

// 2026-03-28 11:00:00 UTC: noon in Rome, the day before clocks jump 02:00 -> 03:00.
constexpr double kSaturdayNoonRome = 1774695600;
constexpr double kHour = 3600;
constexpr double kDay = 86400;

class DateHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useZone("Europe/Rome");
        Locale::setCurrent(Locale("en_US"));
        Localization::shared().setLanguage("en");
        Clock::pin(Date{kSaturdayNoonRome});
    }
    void TearDown() override {
        Clock::unpin();
        TimeZone::resetDefault();
        Locale::setCurrent(std::nullopt);
        Localization::shared().setLanguage("");
    }
    static void useZone(const char* name) { TimeZone::setDefault(*TimeZone::named(name)); }
};

}  // namespace

TEST_F(DateHelpersTest, TextsThatDoNotFitTheirPatternReadAsNow) {
    const Date now{kSaturdayNoonRome};
    EXPECT_EQ(dateFromDayString("05/01/2024"), now);
    EXPECT_EQ(dateFromDayString("2024-02-30"), now);
    EXPECT_EQ(dateFromDayString("2024-05-01 "), now);
    EXPECT_EQ(dateFromTimeString(""), now);
    EXPECT_EQ(dateFromTimeString("-1"), now);
    EXPECT_EQ(dateFromDateTimeString("2024-05-01 10:00"), now);
    EXPECT_EQ(dateFromDateTimeString("2024-05-01T10:00:00"), now);
}

TEST_F(DateHelpersTest, ParsersReadInTheDeviceZone) {
    // 1 May 2024 is summer time in Rome (UTC+2).
    EXPECT_EQ(dateFromDayString("2024-05-01"), Date{1714514400});  // 2024-04-30 22:00 UTC
    EXPECT_EQ(dateFromDateTimeString("2024-05-01 10:00:00"), Date{1714550400});
    EXPECT_DOUBLE_EQ(dateFromTimeString("08:05").timeIntervalSince(dateFromTimeString("06:50")), 75 * 60);

    useZone("America/New_York");
    EXPECT_EQ(dateFromDayString("2024-05-01"), Date{1714536000});  // 04:00 UTC
}

TEST_F(DateHelpersTest, ADayWhoseMidnightIsSkippedStartsAtItsFirstHour) {
    // On 4 November 2018 clocks in Sao Paulo went from 00:00 to 01:00 (UTC-2).
    useZone("America/Sao_Paulo");
    EXPECT_EQ(dateFromDayString("2018-11-04"), Date{1541300400});
    EXPECT_EQ(dateFromDayString("2018-11-05"), Date{1541383200});
}

TEST_F(DateHelpersTest, WritingFollowsTheDeviceZoneAndLocale) {
    const Date instant{kSaturdayNoonRome};
    EXPECT_EQ(timeString(instant), "12:00");
    EXPECT_EQ(formattedText(instant, "yyyy-MM-dd%20HH:mm"), "2026-03-28%2012:00");
    EXPECT_EQ(weekdayShortName("2026-03-28"), "Sat");
    useZone("America/New_York");
    EXPECT_EQ(timeString(instant), "07:00");
    useZone("Asia/Kolkata");
    EXPECT_EQ(timeString(instant), "16:30");
    Locale::setCurrent(Locale("it_IT"));
    EXPECT_EQ(weekdayShortName("2026-03-28"), "sab");
    // An unreadable day names the weekday of the present moment.
    EXPECT_EQ(weekdayShortName("28/03/2026"), "sab");
}

TEST_F(DateHelpersTest, HourOfDay) {
    EXPECT_EQ(hourOfDay(dateFromDateTimeString("2026-03-28 09:05:00")), 9);
    EXPECT_EQ(hourOfDay(dateFromDateTimeString("2026-03-28 00:30:00")), 0);
    EXPECT_EQ(hourOfDay(dateFromDateTimeString("2026-03-28 23:59:59")), 23);
}

TEST_F(DateHelpersTest, FixedShiftsAreElapsedSeconds) {
    const Date noon{kSaturdayNoonRome};
    EXPECT_EQ(addingHours(noon, 1.5), Date{kSaturdayNoonRome + 1.5 * kHour});
    EXPECT_EQ(addingWholeHours(noon, -3), Date{kSaturdayNoonRome - 3 * kHour});
    EXPECT_EQ(addingMinutes(noon, 90), Date{kSaturdayNoonRome + 90 * 60});
    EXPECT_EQ(addingDays(noon, -2), Date{kSaturdayNoonRome - 2 * kDay});

    // Across the night the clocks move forward, a day is still 86,400 s, so
    // the wall-clock hour moves on by one.
    auto sunday = addingDays(noon, 1);
    EXPECT_EQ(sunday, Date{kSaturdayNoonRome + kDay});
    EXPECT_EQ(timeString(sunday), "13:00");
    // Setting the hour on that day gives the hour asked for.
    EXPECT_EQ(timeString(settingHour(sunday, 12)), "12:00");
    EXPECT_EQ(settingHour(sunday, 12), Date{kSaturdayNoonRome + kDay - kHour});
}

TEST_F(DateHelpersTest, SettingAnHourInTheSummerTimeGapMovesForward) {
    const Date sunday{kSaturdayNoonRome + kDay};
    // 02:00 does not exist on 29 March 2026 in Rome: 03:00 CEST, 01:00 UTC.
    EXPECT_EQ(settingHour(sunday, 2), Date{1774746000});
    EXPECT_EQ(timeString(settingHour(sunday, 2)), "03:00");
    EXPECT_EQ(settingHour(sunday, 1), Date{1774746000 - kHour});  // 01:00 CET
    EXPECT_EQ(settingHour(sunday, 3), Date{1774746000});
    EXPECT_EQ(settingHour(sunday, 0), Date{1774746000 - 2 * kHour});
    // Minutes and seconds are cleared.
    EXPECT_EQ(settingHour(Date{kSaturdayNoonRome + 1234.5}, 18), Date{kSaturdayNoonRome + 6 * kHour});
    // An hour that names no time of day gives the present moment.
    EXPECT_EQ(settingHour(sunday, 24), Date{kSaturdayNoonRome});
    EXPECT_EQ(settingHour(sunday, -1), Date{kSaturdayNoonRome});
}

TEST_F(DateHelpersTest, DurationText) {
    struct Case {
        const char *start, *end, *expected;
    };
    const Case cases[] = {
        {"06:12", "19:45", "13 hours  33 minutes"},
        {"22:30", "01:15", "-21 hours  -15 minutes"},
        {"07:00", "07:00", "0 hours  0 minutes"},
        {"07:40", "07:00", "0 hours  -40 minutes"},
        {"00:00", "23:59", "23 hours  59 minutes"},
        {"-1", "19:45", ""},
        {"06:12", "-1", ""},
        {"", "19:45", ""},
        {"06:12:30", "19:45", ""},
        {"25:00", "19:45", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(durationText(c.start, c.end), c.expected) << c.start << "-" << c.end;

    Localization::shared().setLanguage("de");
    EXPECT_EQ(durationText("06:12", "19:45"), "13 Stunden  33 Minuten");
}

TEST_F(DateHelpersTest, Comparisons) {
    const Date a{1000}, b{1000.5};
    EXPECT_TRUE(isGreater(b, a));
    EXPECT_FALSE(isGreater(a, b));
    EXPECT_FALSE(isGreater(a, a));
    EXPECT_TRUE(isSmaller(a, b));
    EXPECT_FALSE(isSmaller(a, a));
    EXPECT_TRUE(isEqual(a, Date{1000}));
    EXPECT_FALSE(isEqual(a, b));
}

TEST_F(DateHelpersTest, WholeUnitDifferencesAndAgeText) {
    const Date other{kSaturdayNoonRome};
    struct Case {
        double after;  // seconds from other to self
        const char* age;
    };
    const Case cases[] = {
        {400 * kDay, "1y"}, {45 * kDay, "1M"}, {20 * kDay, "2w"},     {3 * kDay, "3d"},
        {90 * 60, "1h"},    {kHour, "1h"},     {59 * 60 + 30, "59m"}, {59, "59s"},
        {0.5, ""},          {0, ""},           {-kDay, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offset(Date{other.timeIntervalSince1970 + c.after}, other), c.age) << c.after;

    const Date later{kSaturdayNoonRome + 400 * kDay + 59};
    EXPECT_EQ(years(later, other), 1);
    EXPECT_EQ(months(later, other), 13);
    EXPECT_EQ(weeks(later, other), 57);
    EXPECT_EQ(days(later, other), 400);
    EXPECT_EQ(days(other, later), -400);
    EXPECT_EQ(minutes(Date{kSaturdayNoonRome + 119}, other), 1);
    EXPECT_EQ(seconds(Date{kSaturdayNoonRome + 59.9}, other), 59);
    EXPECT_EQ(hours(Date{kSaturdayNoonRome - 2 * kHour - 1}, other), -2);
    // Days follow the calendar: noon to noon across the summer-time night is one day of 23 hours.
    EXPECT_EQ(days(Date{kSaturdayNoonRome + kDay - kHour}, other), 1);
    EXPECT_EQ(hours(Date{kSaturdayNoonRome + kDay - kHour}, other), 23);
}
