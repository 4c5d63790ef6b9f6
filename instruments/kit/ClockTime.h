#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "units/UserUnitsViewModel.h"

// The services' event times ("HH:mm" on the place's clock, "-1" for an event that does not
// happen that day) and the place's wall clock, as the instruments compare and show them. A time
// of day is a minute count, 0 (00:00) to 1439 (23:59). Every instrument that reads the place's
// clock (the clock card, the sun, twilight and photography tiles, the hourly charts) reads it
// from `placeTime`, with the one rule of `placeOffset` for an offset that is no place's.
namespace clock_time {

inline constexpr int kMinutesPerDay = 1440;

// The minute of an "HH:mm" text (two digits each, 00-23 and 00-59); none for an empty text,
// "-1" or anything else that is no such time.
std::optional<int> minuteOf(std::string_view text);

// The offset a place's clock is moved by from UTC, in hours: `utcOffsetHours` when it is a
// number within 18 hours either way (fractions kept: 5.75 is 5 h 45 min), as for a fixed time
// zone; 0 for one that is not a finite number or lies beyond, so that such a place keeps UTC's
// clock.
inline constexpr double kMaxUtcOffsetHours = 18;
double placeOffset(double utcOffsetHours);

// A place's wall clock at one instant: the calendar day and the time of day its clock shows.
struct PlaceTime {
    std::int64_t year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;

    // The time of day as a minute count, 0 (00:00) to 1439 (23:59).
    int minuteOfDay() const { return hour * 60 + minute; }
    // The time of day in seconds, 0 to 86399.
    int secondOfDay() const { return minuteOfDay() * 60 + second; }

    friend bool operator==(const PlaceTime&, const PlaceTime&) = default;
};

// The place's wall clock at `now`: the UTC time of `now` moved by `placeOffset(utcOffsetHours)`
// hours, the fraction of a second dropped. Every day of the device clock is 86400 seconds long,
// so the device's time zone plays no part. 23:30:40 UTC on 10 March at +2 is 01:30:40 on 11 March.
PlaceTime placeTime(platform::core::Date now, double utcOffsetHours);

// A minute as "HH:mm", or as "hh:mm a" with the device locale's day-period symbol.
std::string text(int minute, bool is12h);

// How an event is shown: "-" for no event, else its time in the user's clock.
std::string shown(std::string_view event, bool is12h);

// How an event is shown where the page keeps the service's own text: that text when it is an
// "HH:mm" time, else "-" ("-1", an empty text, anything else).
std::string shownAsGiven(std::string_view event);

// The user's clock from a time-unit load (`chosenUnitOption`): the placeholder row (nothing
// stored) and `UnitOption::hours24` are the 24-hour clock, `hours12` the 12-hour clock; a load
// that names no time unit keeps `current`.
bool is12h(const UnitRows& rows, bool current);

}  // namespace clock_time
