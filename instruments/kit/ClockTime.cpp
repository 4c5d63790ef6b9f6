#include "instruments/kit/ClockTime.h"

#include <chrono>
#include <cmath>

#include "instruments/kit/InstrumentReading.h"
#include "platform/core/DateFormatter.h"
#include "units/UnitCategory.h"

namespace clock_time {

namespace {

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

std::optional<int> minuteOf(std::string_view t) {
    if (t.size() != 5 || t[2] != ':') return std::nullopt;
    const int h1 = digit(t[0]), h2 = digit(t[1]), m1 = digit(t[3]), m2 = digit(t[4]);
    if (h1 < 0 || h2 < 0 || m1 < 0 || m2 < 0) return std::nullopt;
    const int hour = h1 * 10 + h2, minute = m1 * 10 + m2;
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

double placeOffset(double utcOffsetHours) {
    return std::isfinite(utcOffsetHours) && std::fabs(utcOffsetHours) <= kMaxUtcOffsetHours ? utcOffsetHours
                                                                                            : 0;
}

PlaceTime placeTime(platform::core::Date now, double utcOffsetHours) {
    constexpr double kSecondsPerDay = 86400;
    const double seconds = now.timeIntervalSince1970 + placeOffset(utcOffsetHours) * 3600;
    double days = std::floor(seconds / kSecondsPerDay);
    double ofDay = std::floor(seconds - days * kSecondsPerDay);
    // The quotient may round across a day's end; the remainder says which day it is.
    if (ofDay < 0) {
        ofDay += kSecondsPerDay;
        days -= 1;
    } else if (ofDay >= kSecondsPerDay) {
        ofDay -= kSecondsPerDay;
        days += 1;
    }
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<std::int64_t>(days)}}};
    const int second = static_cast<int>(ofDay);
    return PlaceTime{int(date.year()),          int(unsigned(date.month())),
                     int(unsigned(date.day())), second / 3600,
                     second / 60 % 60,          second % 60};
}

std::string text(int minute, bool is12h) {
    minute = ((minute % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    platform::core::DateFormatter formatter(is12h ? "hh:mm a" : "HH:mm");
    formatter.setTimeZone(platform::core::TimeZone::gmt());
    return formatter.string(platform::core::Date{double(minute) * 60});
}

std::string shown(std::string_view event, bool is12h) {
    const auto minute = minuteOf(event);
    return minute ? text(*minute, is12h) : std::string(instrument_reading::kNoData);
}

std::string shownAsGiven(std::string_view event) {
    return minuteOf(event) ? std::string(event) : std::string(instrument_reading::kNoData);
}

bool is12h(const UnitRows& rows, bool current) {
    const auto option = chosenUnitOption(UnitCategory::time, rows);
    return option ? *option == UnitOption::hours12 : current;
}

}  // namespace clock_time
