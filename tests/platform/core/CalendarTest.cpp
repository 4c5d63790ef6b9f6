#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/core/Calendar.h"
#include "platform/core/Locale.h"

namespace {

using platform::core::Calendar;
using platform::core::CalendarUnit;
using platform::core::Date;
using platform::core::DateComponents;
using platform::core::TimeZone;

Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return Date{static_cast<double>(timegm(&tm))};
}

Calendar in(const char* id) {
    return Calendar(*TimeZone::named(id));
}

constexpr double kHour = 3600;
constexpr double kDay = 86400;

class CalendarTest : public ::testing::Test {
  protected:
    void TearDown() override { TimeZone::resetDefault(); }
};

TEST_F(CalendarTest, ComponentsOfADate) {
    // 2026-03-29 10:20:30 UTC is 12:20:30 CEST, a Sunday, in Rome; 06:20:30 EDT in New York.
    Date date = utc(2026, 3, 29, 10, 20, 30);
    auto rome = in("Europe/Rome").components(date);
    EXPECT_EQ(rome.year, 2026);
    EXPECT_EQ(rome.month, 3);
    EXPECT_EQ(rome.day, 29);
    EXPECT_EQ(rome.hour, 12);
    EXPECT_EQ(rome.minute, 20);
    EXPECT_EQ(rome.second, 30);
    EXPECT_EQ(rome.weekday, 1);  // Sunday
    EXPECT_EQ(in("America/New_York").component(CalendarUnit::hour, date), 6);
    EXPECT_EQ(Calendar(*TimeZone::fixed(-11 * 3600)).component(CalendarUnit::day, date), 28);
    EXPECT_EQ(in("UTC").component(CalendarUnit::weekday, utc(2026, 1, 17)), 7);  // Saturday
}

TEST_F(CalendarTest, DateFromComponents) {
    auto rome = in("Europe/Rome");
    EXPECT_EQ(rome.date({.year = 2026, .month = 3, .day = 29}), utc(2026, 3, 28, 23));
    EXPECT_EQ(rome.date({.year = 2026, .month = 7, .day = 1, .hour = 9, .minute = 5, .second = 7}),
              utc(2026, 7, 1, 7, 5, 7));
    // Fields out of range carry over.
    EXPECT_EQ(in("UTC").date({.year = 2026, .month = 13, .day = 1}), utc(2027, 1, 1));
    EXPECT_EQ(in("UTC").date({.year = 2026, .month = 3, .day = 0}), utc(2026, 2, 28));
    EXPECT_EQ(in("UTC").date({.year = 2026, .month = 1, .day = 1, .hour = 25}), utc(2026, 1, 2, 1));
    // A skipped time moves forward to the first time that exists.
    EXPECT_EQ(rome.date({.year = 2026, .month = 3, .day = 29, .hour = 2, .minute = 30}), utc(2026, 3, 29, 1));
    // A repeated time (2026-10-25, 03:00 CEST back to 02:00 CET) is its first occurrence.
    EXPECT_EQ(rome.date({.year = 2026, .month = 10, .day = 25, .hour = 2, .minute = 30}),
              utc(2026, 10, 25, 0, 30));
    // Only a time of day: a moment on the calendar's first day that keeps those fields.
    auto timeOnly = rome.date({.hour = 16, .minute = 5, .second = 30});
    ASSERT_TRUE(timeOnly);
    auto back = rome.components(*timeOnly);
    EXPECT_EQ(back.year, 1);
    EXPECT_EQ(back.month, 1);
    EXPECT_EQ(back.day, 1);
    EXPECT_EQ(back.hour, 16);
    EXPECT_EQ(back.minute, 5);
    EXPECT_EQ(back.second, 30);
    EXPECT_EQ(in("UTC").date({.year = std::int64_t{1} << 40}), std::nullopt);
}

struct DifferenceCase {
    CalendarUnit unit;
    Date from, to;
    std::int64_t expected;
};

TEST_F(CalendarTest, WholeUnitDifferences) {
    const Date base = utc(2026, 1, 10, 12);
    const DifferenceCase cases[] = {
        // Counted as `adding` counts: 29 February plus 26 years is 28 February.
        {CalendarUnit::year, utc(2000, 2, 29), utc(2026, 2, 28), 26},
        {CalendarUnit::year, utc(2000, 2, 29), utc(2026, 2, 27), 25},
        {CalendarUnit::year, utc(2000, 3, 1), utc(2026, 2, 28), 25},
        {CalendarUnit::month, utc(2026, 1, 31), utc(2026, 2, 28), 1},
        {CalendarUnit::year, utc(2026, 2, 28), utc(2000, 2, 29), -25},
        {CalendarUnit::year, base, base.addingTimeInterval(400 * kDay), 1},
        {CalendarUnit::month, base, base.addingTimeInterval(45 * kDay), 1},
        {CalendarUnit::month, utc(2026, 1, 15), utc(2026, 3, 14), 1},
        {CalendarUnit::month, utc(2026, 1, 15), utc(2026, 3, 15), 2},
        {CalendarUnit::weekOfMonth, base, base.addingTimeInterval(20 * kDay), 2},
        {CalendarUnit::weekOfMonth, base, base.addingTimeInterval(-20 * kDay), -2},
        {CalendarUnit::day, utc(2026, 1, 1, 10), utc(2026, 1, 3, 9), 1},
        {CalendarUnit::day, utc(2026, 1, 1, 10), utc(2026, 1, 3, 10), 2},
        {CalendarUnit::day, utc(2026, 1, 3, 9), utc(2026, 1, 1, 10), -1},
        {CalendarUnit::hour, base, base.addingTimeInterval(90 * 60), 1},
        {CalendarUnit::hour, base, base.addingTimeInterval(-90 * 60), -1},
        {CalendarUnit::minute, base, base.addingTimeInterval(90 * 60), 90},
        {CalendarUnit::second, base, base.addingTimeInterval(59.9), 59},
        {CalendarUnit::second, base, base.addingTimeInterval(0.5), 0},
        {CalendarUnit::second, base, base, 0},
        // More seconds than 32 bits hold.
        {CalendarUnit::second, utc(1900, 1, 1), utc(2026, 1, 1), 3976214400},
        {CalendarUnit::minute, utc(1900, 1, 1), utc(2026, 1, 1), 66270240},
    };
    auto calendar = in("UTC");
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.difference(c.unit, c.from, c.to), c.expected)
            << static_cast<int>(c.unit) << " " << c.from.timeIntervalSince1970 << " -> "
            << c.to.timeIntervalSince1970;
    }
}

TEST_F(CalendarTest, DifferencesAcrossSummerTime) {
    // From Saturday noon to Sunday noon in Rome is one day but only 23 hours.
    auto rome = in("Europe/Rome");
    Date saturday = utc(2026, 3, 28, 11);
    Date sunday = utc(2026, 3, 29, 10);
    EXPECT_EQ(rome.difference(CalendarUnit::day, saturday, sunday), 1);
    EXPECT_EQ(rome.difference(CalendarUnit::hour, saturday, sunday), 23);
    EXPECT_EQ(in("UTC").difference(CalendarUnit::day, saturday, sunday), 0);
}

TEST_F(CalendarTest, SeveralUnitsTakeWhatTheLargerLeave) {
    auto calendar = in("UTC");
    Date from = utc(2024, 11, 20, 8, 0, 0);
    Date to = utc(2026, 1, 22, 10, 3, 4);
    auto c = calendar.dateComponents({CalendarUnit::year, CalendarUnit::month, CalendarUnit::day,
                                      CalendarUnit::hour, CalendarUnit::minute, CalendarUnit::second},
                                     from, to);
    EXPECT_EQ(c, (DateComponents{.year = 1, .month = 2, .day = 2, .hour = 2, .minute = 3, .second = 4}));
    auto dayHours = calendar.dateComponents({CalendarUnit::hour, CalendarUnit::day}, from, to);
    EXPECT_EQ(dayHours, (DateComponents{.day = 428, .hour = 2}));
    auto back = calendar.dateComponents({CalendarUnit::day, CalendarUnit::hour}, to, from);
    EXPECT_EQ(back, (DateComponents{.day = -428, .hour = -2}));
}

TEST_F(CalendarTest, AddingKeepsTheWallClockForDays) {
    auto rome = in("Europe/Rome");
    Date saturdayNoon = utc(2026, 3, 28, 11);
    auto sundayNoon = rome.adding(CalendarUnit::day, 1, saturdayNoon);
    EXPECT_EQ(sundayNoon, utc(2026, 3, 29, 10));  // 12:00 CEST, 23 hours later
    EXPECT_EQ(rome.adding(CalendarUnit::day, -1, *sundayNoon), saturdayNoon);
    EXPECT_EQ(rome.adding(CalendarUnit::hour, 24, saturdayNoon), utc(2026, 3, 29, 11));  // 13:00 CEST
    EXPECT_EQ(rome.adding(CalendarUnit::weekOfMonth, 1, saturdayNoon), utc(2026, 4, 4, 10));
    auto utcCalendar = in("UTC");
    EXPECT_EQ(utcCalendar.adding(CalendarUnit::month, 1, utc(2026, 1, 31, 9)), utc(2026, 2, 28, 9));
    EXPECT_EQ(utcCalendar.adding(CalendarUnit::year, 1, utc(2024, 2, 29)), utc(2025, 2, 28));
    EXPECT_EQ(utcCalendar.adding(CalendarUnit::second, 4000000000, Date{0}), Date{4000000000});
    EXPECT_EQ(utcCalendar.adding({.day = 1, .hour = 2, .minute = 3}, utc(2026, 1, 1)), utc(2026, 1, 2, 2, 3));
    EXPECT_EQ(utcCalendar.adding({}, utc(2026, 1, 1)), utc(2026, 1, 1));
    EXPECT_EQ(utcCalendar.adding(CalendarUnit::day, std::int64_t{1} << 40, Date{0}), std::nullopt);
}

struct SettingCase {
    int hour, minute, second;
    Date expected;
};

TEST_F(CalendarTest, SettingTheHourOnTheSpringForwardDay) {
    // Europe/Rome, 2026-03-29: 02:00 CET becomes 03:00 CEST (01:00 UTC).
    auto rome = in("Europe/Rome");
    Date afternoon = utc(2026, 3, 29, 14);
    const SettingCase cases[] = {
        {0, 0, 0, utc(2026, 3, 28, 23)},          {1, 0, 0, utc(2026, 3, 29, 0)},
        {1, 59, 59, utc(2026, 3, 29, 0, 59, 59)}, {2, 0, 0, utc(2026, 3, 29, 1)},
        {2, 30, 0, utc(2026, 3, 29, 1)},          {2, 59, 59, utc(2026, 3, 29, 1)},
        {3, 0, 0, utc(2026, 3, 29, 1)},           {3, 30, 0, utc(2026, 3, 29, 1, 30)},
        {12, 0, 0, utc(2026, 3, 29, 10)},         {23, 59, 59, utc(2026, 3, 29, 21, 59, 59)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rome.settingHour(c.hour, c.minute, c.second, afternoon), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
    // Asked from early morning of the same day, the same results.
    EXPECT_EQ(rome.settingHour(2, 0, 0, utc(2026, 3, 28, 23, 30)), utc(2026, 3, 29, 1));
}

TEST_F(CalendarTest, SettingTheHourElsewhere) {
    auto rome = in("Europe/Rome");
    // The autumn day repeats 02:00-03:00; the first of them is taken.
    EXPECT_EQ(rome.settingHour(2, 30, 0, utc(2026, 10, 25, 12)), utc(2026, 10, 25, 0, 30));
    // The day is the calendar zone's day, not UTC's: 23:30 UTC on the 14th is the 15th in Rome.
    EXPECT_EQ(rome.settingHour(8, 0, 0, utc(2026, 1, 14, 23, 30)), utc(2026, 1, 15, 7));
    EXPECT_EQ(in("America/New_York").settingHour(8, 0, 0, utc(2026, 1, 15, 3)), utc(2026, 1, 14, 13));
    EXPECT_EQ(Calendar(*TimeZone::fixed(19800)).settingHour(0, 0, 0, utc(2026, 1, 15, 20)),
              utc(2026, 1, 15, 18, 30));
    // Fractions of seconds go.
    EXPECT_EQ(in("UTC").settingHour(5, 0, 0, Date{utc(2026, 1, 15).timeIntervalSince1970 + 100.25}),
              utc(2026, 1, 15, 5));
    for (auto [h, m, s] : {std::tuple{24, 0, 0}, {-1, 0, 0}, {0, 60, 0}, {0, 0, 60}}) {
        EXPECT_EQ(rome.settingHour(h, m, s, utc(2026, 1, 15)), std::nullopt);
    }
}

TEST_F(CalendarTest, StartOfDay) {
    EXPECT_EQ(in("Europe/Rome").startOfDay(utc(2026, 3, 29, 14)), utc(2026, 3, 28, 23));
    EXPECT_EQ(in("Europe/Rome").startOfDay(utc(2026, 7, 1, 21, 59)), utc(2026, 6, 30, 22));
    EXPECT_EQ(in("UTC").startOfDay(utc(2026, 7, 1, 23, 59, 59)), utc(2026, 7, 1));
    // Santiago skips midnight on 2026-09-06: the day starts at 01:00 -03.
    EXPECT_EQ(in("America/Santiago").startOfDay(utc(2026, 9, 6, 15)), utc(2026, 9, 6, 4));
    EXPECT_EQ(in("America/Santiago").startOfDay(utc(2026, 9, 6, 15)).timeIntervalSince(utc(2026, 9, 6, 4)),
              0);
}

TEST_F(CalendarTest, CurrentCalendarUsesTheDefaultZone) {
    TimeZone::setDefault(*TimeZone::named("America/New_York"));
    EXPECT_EQ(Calendar::current().timeZone().identifier(), "America/New_York");
    EXPECT_EQ(Calendar().component(CalendarUnit::hour, utc(2026, 1, 15, 12)), 7);
    Calendar calendar;
    calendar.setTimeZone(TimeZone::gmt());
    EXPECT_EQ(calendar.component(CalendarUnit::hour, utc(2026, 1, 15, 12)), 12);
    Calendar copy = calendar;
    calendar.setTimeZone(*TimeZone::named("Europe/Rome"));
    EXPECT_EQ(copy.component(CalendarUnit::hour, utc(2026, 1, 15, 12)), 12);
    EXPECT_EQ(calendar.component(CalendarUnit::hour, utc(2026, 1, 15, 12)), 13);
}

}  // namespace
