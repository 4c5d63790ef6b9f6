#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "units/UserUnitsViewModel.h"

// The services' event times ("HH:mm" on the place's clock, "-1" for an event that does not
// happen that day) and the place's present time of day, as the instruments compare and show
// them. A time of day is a minute count, 0 (00:00) to 1439 (23:59).
namespace clock_time {

inline constexpr int kMinutesPerDay = 1440;

// The minute of an "HH:mm" text (two digits each, 00-23 and 00-59); none for an empty text,
// "-1" or anything else that is no such time.
std::optional<int> minuteOf(std::string_view text);

// The second of the UTC day that `now` falls in, 0 to 86399 (UTC days are all 86400 seconds long
// on the device clock, so the time of day is what the day leaves).
int utcSecondOfDay(platform::core::Date now);

// The place's present minute: the UTC time of day of `now` plus `utcOffsetHours` (fractions
// kept), seconds dropped, wrapped to the day. 23:30:40 UTC at +2 is 01:30.
int placeMinute(platform::core::Date now, double utcOffsetHours);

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
