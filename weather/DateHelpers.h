#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Date.h"

// Date and time helpers for the services' date texts and the screens' charts.
//
// Every text conversion builds its own formatter with only a pattern, so it
// reads and writes in the device's locale, time zone and calendar at the
// moment of the call. A text that does not fit its pattern reads as the
// present moment. Fixed shifts are elapsed seconds: a day is always 86,400 s,
// also across a summer-time change. The operations on a date take it as the
// first argument (`addingDays(date, 1)`); inside a class with a member of the
// same name, call them as `::days(a, b)`.

// The date written with `pattern` (Unicode date fields, other characters copied).
std::string formattedText(platform::core::Date self, const std::string& pattern);

platform::core::Date addingHours(platform::core::Date self, double hours);
platform::core::Date addingDays(platform::core::Date self, std::int64_t days);
platform::core::Date addingWholeHours(platform::core::Date self, std::int64_t hours);
platform::core::Date addingMinutes(platform::core::Date self, std::int64_t minutes);

// Self's day at hour:00:00 on the device calendar; a wall-clock time that a
// summer-time change skips moves forward to the next one that exists.
// An hour that gives no date gives the present moment.
platform::core::Date settingHour(platform::core::Date self, std::int64_t hour);

// "yyyy-MM-dd": the start of that day.
platform::core::Date dateFromDayString(std::string_view text);
// "HH:mm": that time of day on a fixed day; only differences carry meaning.
platform::core::Date dateFromTimeString(std::string_view text);
// "yyyy-MM-dd HH:mm:ss".
platform::core::Date dateFromDateTimeString(std::string_view text);

// "HH:mm".
std::string timeString(platform::core::Date date);
// The hour 0-23.
std::int64_t hourOfDay(platform::core::Date date);
// The abbreviated weekday name of a "yyyy-MM-dd" day ("Mon").
std::string weekdayShortName(std::string_view dayText);

// The span between two "HH:mm" times as hours and minutes, e.g.
// "13 hours  33 minutes"; negative when end is earlier (no wrap past
// midnight); empty when either text is not a time.
std::string durationText(std::string_view start, std::string_view end);

bool isGreater(platform::core::Date self, platform::core::Date other);
bool isSmaller(platform::core::Date self, platform::core::Date other);
bool isEqual(platform::core::Date self, platform::core::Date other);

// Whole units from `other` to `self` on the device calendar, negative when self is earlier.
std::int64_t years(platform::core::Date self, platform::core::Date other);
std::int64_t months(platform::core::Date self, platform::core::Date other);
std::int64_t weeks(platform::core::Date self, platform::core::Date other);
std::int64_t days(platform::core::Date self, platform::core::Date other);
std::int64_t hours(platform::core::Date self, platform::core::Date other);
std::int64_t minutes(platform::core::Date self, platform::core::Date other);
std::int64_t seconds(platform::core::Date self, platform::core::Date other);

// A compact age: the largest positive whole unit of self after other, "1y",
// "2M", "3w", "4d", "5h", "6m", "7s"; empty when self is not after other.
std::string offset(platform::core::Date self, platform::core::Date other);
