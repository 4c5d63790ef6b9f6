/*
 * Turns service texts into dates and back, shifts dates and measures the distance between them.
 * Parsing goes through a formatter built for the call, and a text it rejects ends as the present
 * moment, so callers can't tell a bad text from now; `durationText` returns an empty text instead.
 * The shifts add plain seconds to the instant, while `settingHour` and the unit differences ask
 * the current calendar.
 */
#include "weather/DateHelpers.h"

#include <charconv>
#include <cmath>

#include "platform/core/Calendar.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Localization.h"
#include "platform/core/TimeZone.h"

using platform::core::Calendar;
using platform::core::CalendarUnit;
using platform::core::Date;
using platform::core::DateComponents;
using platform::core::DateFormatter;

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr double kSecondsPerHour = 60 * 60;
constexpr double kSecondsPerDay = 60 * 60 * 24;

Date parsedOrNow(const char* pattern, std::string_view text) {
    DateFormatter formatter(pattern);
    if (auto date = formatter.date(text)) return *date;
    return Date::now();
}

// Hands the pair to the calendar start first, so a later self counts positive: from 7 March to 10
// March, `days` gives 3.
std::int64_t difference(CalendarUnit unit, Date self, Date other) {
    return Calendar::current().difference(unit, other, self);
}

}  // namespace

std::string formattedText(Date self, const std::string& pattern) {
    return DateFormatter(pattern).string(self);
}

// Takes fractions, unlike the integer shifts below: 1.5 hours adds 5,400 s.
Date addingHours(Date self, double hours) {
    return self.addingTimeInterval(hours * kSecondsPerHour);
}
Date addingDays(Date self, std::int64_t days) {
    return self.addingTimeInterval(static_cast<double>(days) * kSecondsPerDay);
}
Date addingWholeHours(Date self, std::int64_t hours) {
    return self.addingTimeInterval(static_cast<double>(hours) * kSecondsPerHour);
}
Date addingMinutes(Date self, std::int64_t minutes) {
    return self.addingTimeInterval(static_cast<double>(minutes) * kSecondsPerMinute);
}

Date settingHour(Date self, std::int64_t hour) {
    // Checked before the narrowing to int, so a huge value can't wrap round into a valid hour.
    if (hour < 0 || hour > 23) return Date::now();
    if (auto date = Calendar::current().settingHour(static_cast<int>(hour), 0, 0, self)) return *date;
    return Date::now();
}

Date dateFromDayString(std::string_view text) {
    DateFormatter formatter("yyyy-MM-dd");
    if (auto date = formatter.date(text)) return *date;
    // A day whose midnight a summer-time change skips still has a start: read
    // the day where no time is skipped, then ask the device calendar for it.
    formatter.setTimeZone(platform::core::TimeZone::gmt());
    if (auto utc = formatter.date(text)) {
        // The fields must be read in GMT, the zone the text was just parsed in: west of Greenwich,
        // midnight GMT still falls on the day before. Only year, month and day pass to the device
        // calendar, and `startOfDay` then finds the day's first instant there.
        auto fields = Calendar(platform::core::TimeZone::gmt()).components(*utc);
        DateComponents day;
        day.year = fields.year;
        day.month = fields.month;
        day.day = fields.day;
        auto start = Calendar::current().date(day);
        if (start) return Calendar::current().startOfDay(*start);
    }
    return Date::now();
}

Date dateFromTimeString(std::string_view text) {
    return parsedOrNow("HH:mm", text);
}
Date dateFromDateTimeString(std::string_view text) {
    return parsedOrNow("yyyy-MM-dd HH:mm:ss", text);
}

std::string timeString(Date date) {
    return DateFormatter("HH:mm").string(date);
}

std::int64_t hourOfDay(Date date) {
    auto text = DateFormatter("H").string(date);
    std::int64_t hour = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hour);
    // The whole text must be a number: "7" gives 7, while an empty text or leftover characters
    // give 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return hour;
}

std::string weekdayShortName(std::string_view dayText) {
    return DateFormatter("E").string(parsedOrNow("yyyy-MM-dd", dayText));
}

std::string durationText(std::string_view start, std::string_view end) {
    DateFormatter formatter("HH:mm");
    auto from = formatter.date(start);
    if (!from) return "";
    auto to = formatter.date(end);
    if (!to) return "";
    // Both parts keep the sign of the span, since trunc rounds towards zero and fmod follows its
    // first argument. "08:15" to "21:48" is 48,780 s, so 13 hours and 1,980 s left, 33 minutes;
    // "10:00" to "08:30" is -5,400 s, so -1 and -30.
    double span = to->timeIntervalSince(*from);
    auto hours = static_cast<std::int64_t>(std::trunc(span / kSecondsPerHour));
    auto minutes =
        static_cast<std::int64_t>(std::trunc(std::fmod(span, kSecondsPerHour) / kSecondsPerMinute));
    const auto& strings = platform::core::Localization::shared();
    return std::to_string(hours) + " " + strings.string("extantions_date_hours") + "  " +
           std::to_string(minutes) + " " + strings.string("extantions_date_minutes");
}

bool isGreater(Date self, Date other) {
    return self > other;
}
bool isSmaller(Date self, Date other) {
    return self < other;
}
bool isEqual(Date self, Date other) {
    return self == other;
}

std::int64_t years(Date self, Date other) {
    return difference(CalendarUnit::year, self, other);
}
std::int64_t months(Date self, Date other) {
    return difference(CalendarUnit::month, self, other);
}
std::int64_t weeks(Date self, Date other) {
    return difference(CalendarUnit::weekOfMonth, self, other);
}
std::int64_t days(Date self, Date other) {
    return difference(CalendarUnit::day, self, other);
}
std::int64_t hours(Date self, Date other) {
    return difference(CalendarUnit::hour, self, other);
}
std::int64_t minutes(Date self, Date other) {
    return difference(CalendarUnit::minute, self, other);
}
std::int64_t seconds(Date self, Date other) {
    return difference(CalendarUnit::second, self, other);
}

std::string offset(Date self, Date other) {
    struct Unit {
        CalendarUnit unit;
        const char* letter;
    };
    // Must stay ordered from largest to smallest, because the loop returns at the first positive
    // count: ten days give no year or month but one whole week, so "1w". The remaining three days
    // are dropped.
    static constexpr Unit kUnits[] = {
        {CalendarUnit::year, "y"},   {CalendarUnit::month, "M"}, {CalendarUnit::weekOfMonth, "w"},
        {CalendarUnit::day, "d"},    {CalendarUnit::hour, "h"},  {CalendarUnit::minute, "m"},
        {CalendarUnit::second, "s"},
    };
    auto calendar = Calendar::current();
    for (const auto& [unit, letter] : kUnits) {
        auto count = calendar.difference(unit, other, self);
        if (count > 0) return std::to_string(count) + letter;
    }
    return "";
}
