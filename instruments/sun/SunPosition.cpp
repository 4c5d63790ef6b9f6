#include "instruments/sun/SunPosition.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "instruments/kit/ClockTime.h"
#include "platform/core/DateFormatter.h"
#include "weather/DateHelpers.h"

namespace sun_position {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

bool twoDigits(std::string_view text, int& value) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return true;
}

// The angle of a time `remaining` minutes before the end of a span of `span` minutes.
double arc(std::int64_t span, std::int64_t remaining) {
    return double((span - remaining) * 180) / double(span);
}

// A time of day in minutes as the user's clock writes it.
std::string clockText(std::int64_t minutes, bool is12h) {
    minutes = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    char text[6];
    std::snprintf(text, sizeof text, "%02d:%02d", int(minutes / 60), int(minutes % 60));
    if (!is12h) return text;
    return formattedText(dateFromTimeString(text), "hh:mm a");
}

}  // namespace

std::optional<int> minutesOfDay(std::string_view text) {
    int hour = 0, minute = 0;
    if (text.size() != 5 || text[2] != ':' || !twoDigits(text.substr(0, 2), hour) ||
        !twoDigits(text.substr(3, 2), minute) || hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

std::optional<int> localMinutes(std::string_view localtime) {
    // "yyyy-MM-dd HH:mm": the date's shape, then the time.
    if (localtime.size() != 16 || localtime[4] != '-' || localtime[7] != '-' || localtime[10] != ' ')
        return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (localtime[i] < '0' || localtime[i] > '9') return std::nullopt;
    return minutesOfDay(localtime.substr(11));
}

std::optional<Position> sunPosition(std::string_view sunrise, std::string_view sunset,
                                    std::string_view localtime, const Pictures& pictures,
                                    const Position& previous) {
    const auto t = localMinutes(localtime);
    const auto r = minutesOfDay(sunrise);
    const auto s = minutesOfDay(sunset);
    if (!t || !r || !s) return std::nullopt;
    const std::int64_t day = *s - *r;
    const std::int64_t night = kMinutesPerDay - day;
    Position p{pictures.day, pictures.axis, previous.angle};
    if (*t > *r && *t < *s) {
        p.angle = arc(day, *s - *t);
    } else if (*t > *r) {
        p.sun_image = pictures.night;
        p.angle = arc(night, *r + kMinutesPerDay - *t);
    } else if (*t < *r) {
        p.sun_image = pictures.night;
        p.angle = arc(night, *r - *t);
    }
    return p;
}

std::string eventTimeText(std::string_view time, bool is12h) {
    const auto minutes = minutesOfDay(time);
    return minutes ? clockText(*minutes, is12h) : std::string("-");
}

std::string localTimeText(platform::core::Date now, double utc_offset, bool is12h) {
    return clockText(clock_time::placeTime(now, utc_offset).minuteOfDay(), is12h);
}

std::string sampleLocalTimeText(std::string_view localtime, double utc_offset, bool is12h) {
    const auto read = platform::core::DateFormatter("yyyy-MM-dd HH:mm").date(localtime);
    return localTimeText(read ? *read : platform::core::Date::now(), utc_offset, is12h);
}

}  // namespace sun_position
