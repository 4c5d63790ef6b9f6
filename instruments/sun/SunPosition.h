#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"

// Where the sun stands on the half-circle dial of the sun tiles, and their time texts.
//
// A day runs from sunrise to sunset, a night from sunset to the next sunrise. The sun picture
// turns clockwise about the dial's centre: 0 degrees at the start of the day or night, 180 at
// its end, in proportion to the whole minutes gone. Times are times of day ("HH:mm"), compared
// as minutes on one day: a sunset earlier than its sunrise gives a negative day, which never
// holds, so the whole day is night.
namespace sun_position {

// The minutes since midnight of an "HH:mm" time: two digits, a colon, two digits, within a
// day; none for any other text (the services' "-1" for a missing event).
std::optional<int> minutesOfDay(std::string_view text);
// The time of day of a "yyyy-MM-dd HH:mm" local time, in minutes; none for another text.
std::optional<int> localMinutes(std::string_view localtime);

// The pictures a drawing turns: its day and night sun and, for the edition, the axis drawn
// over them (empty: none).
struct Pictures {
    std::string day;
    std::string night;
    std::string axis;
};

struct Position {
    std::string sun_image;
    std::string sun_axis;
    double angle = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// The position at the local time `localtime` for the day's `sunrise` and `sunset`; at the very
// minute of sunrise the day picture with the angle of `previous`. None when a time does not
// read: the caller keeps what it shows or shows the sun at rest.
std::optional<Position> sunPosition(std::string_view sunrise, std::string_view sunset,
                                    std::string_view localtime, const Pictures& pictures,
                                    const Position& previous);

// An event's "HH:mm" as the user's clock writes it: "HH:mm", or "hh:mm a" with the locale's
// marker; "-" for a time that does not read.
std::string eventTimeText(std::string_view time, bool is12h);

// The place's clock time: its wall clock at `now` (`clock_time::placeTime`), to the minute.
// One reading of the clock, so the hour and the minutes come from the same instant.
std::string localTimeText(platform::core::Date now, double utc_offset, bool is12h);

// The clock time of a sample: the UTC time of day of `localtime` read in the device's time zone
// (the present moment when it does not read), moved by `utc_offset` hours.
std::string sampleLocalTimeText(std::string_view localtime, double utc_offset, bool is12h);

}  // namespace sun_position
