#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/TimeZone.h"

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace platform::core {

// Calendar fields; any of them may be absent.
// As fields of a date: month 1-12, day 1-31, hour 0-23, weekday 1 (Sunday) to 7 (Saturday),
// weekOfMonth 1-6. As a difference or an amount to add: counts of whole units (weekOfMonth: weeks).
struct DateComponents {
    std::optional<std::int64_t> year{};
    std::optional<std::int64_t> month{};
    std::optional<std::int64_t> weekOfMonth{};
    std::optional<std::int64_t> day{};
    std::optional<std::int64_t> hour{};
    std::optional<std::int64_t> minute{};
    std::optional<std::int64_t> second{};
    std::optional<std::int64_t> weekday{};
    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

enum class CalendarUnit { year, month, weekOfMonth, day, hour, minute, second, weekday };

// The Gregorian calendar in a time zone: fields of a date, dates from fields,
// whole-unit differences, calendar arithmetic.
//
//     Calendar calendar(*TimeZone::named("Europe/Rome"));
//     auto c = calendar.components(date);                  // c.year, c.hour, c.weekday...
//     calendar.date(DateComponents{.year = 2026, .month = 3, .day = 29});   // local midnight
//     calendar.difference(CalendarUnit::day, from, to);     // whole days, negative when to < from
//     calendar.adding(CalendarUnit::day, 1, date);          // the same wall-clock time tomorrow
//     calendar.settingHour(2, 0, 0, date);                  // 02:00 on date's day (see below)
//     calendar.startOfDay(date);
//
// Days, months and years follow the wall clock: a day across a summer-time
// change is 23 or 25 hours. Hours, minutes and seconds are elapsed time.
// A wall-clock time that occurs twice (autumn) means its first occurrence.
// A wall-clock time that summer time skips (spring) moves forward to the
// next time that exists: in Europe/Rome on 2026-03-29 clocks jump from 02:00
// to 03:00, so 02:00 or 02:30 of that day give 03:00 CEST (01:00 UTC).
// A calendar is a value; `Calendar::current()` is in `TimeZone::current()`,
// with the week rules of `Locale::current()`. Use one from one thread at a time.
class Calendar {
  public:
    Calendar();  // in TimeZone::current() at creation
    explicit Calendar(TimeZone zone);
    ~Calendar();
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;

    static Calendar current();

    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone);

    // year, month, day, hour, minute, second, weekday and weekOfMonth of the date.
    DateComponents components(Date date) const;
    std::int64_t component(CalendarUnit unit, Date date) const;

    // The date of the fields: year, month, day (absent: 1), hour, minute, second
    // (absent: 0). Fields out of range carry over (month 13 is January of the
    // next year). weekday and weekOfMonth are ignored. nullopt when no date results.
    std::optional<Date> date(const DateComponents& components) const;

    // Whole units from `from` to `to`, like a difference on the platform's calendar:
    // the units asked for (others, and weekday, stay absent), largest first, each counting what
    // the larger ones left over, truncated toward zero; negative when to < from.
    DateComponents dateComponents(std::initializer_list<CalendarUnit> units, Date from, Date to) const;
    // Counted as `adding` counts: from 31 January to 28 February is one month.
    // The one unit alone (whole days from 1 Jan 10:00 to 3 Jan 09:00 is 1).
    std::int64_t difference(CalendarUnit unit, Date from, Date to) const;

    // The date plus the amounts present, largest unit first (weekOfMonth: weeks).
    // Adding a month to 31 January gives the last day of February.
    std::optional<Date> adding(const DateComponents& amounts, Date date) const;
    std::optional<Date> adding(CalendarUnit unit, std::int64_t amount, Date date) const;

    // The date's day (in this calendar's zone) at hour:minute:second; hour 0-23,
    // minute and second 0-59, otherwise nullopt. Skipped times move forward, see above.
    std::optional<Date> settingHour(int hour, int minute, int second, Date date) const;
    // The first moment of the date's day (after a skipped midnight: the first that exists).
    Date startOfDay(Date date) const;

  private:
    std::unique_ptr<icu::Calendar> makeCalendar() const;

    TimeZone timeZone_;
    mutable std::unique_ptr<icu::Calendar> calendar_;  // working copy: use one thread at a time
};

}  // namespace platform::core
