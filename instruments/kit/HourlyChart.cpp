#include "instruments/kit/HourlyChart.h"

#include <optional>

#include "instruments/kit/ClockTime.h"
#include "platform/core/Calendar.h"

using platform::chart::AnnotationPosition;
using platform::core::Calendar;
using platform::core::Date;
using platform::core::DateComponents;

namespace hourly_chart {

namespace {

// The date the device's calendar reads as the day of `place` at `hour`:`minute`:`second`.
std::optional<Date> onDevice(const Calendar& device, const clock_time::PlaceTime& place, std::int64_t hour,
                             std::int64_t minute, std::int64_t second) {
    DateComponents wall;
    wall.year = place.year;
    wall.month = place.month;
    wall.day = place.day;
    wall.hour = hour;
    wall.minute = minute;
    wall.second = second;
    return device.date(wall);
}

}  // namespace

std::vector<Date> pointHours(Date now, double utc_offset) {
    const clock_time::PlaceTime place = clock_time::placeTime(now, utc_offset);
    const Calendar device = Calendar::current();
    std::vector<Date> hours;
    hours.reserve(kHours);
    for (int h = 0; h < kHours; ++h) hours.push_back(onDevice(device, place, h, 0, 0).value_or(now));
    return hours;
}

Date currentHourDate(Date now, double utc_offset) {
    const clock_time::PlaceTime place = clock_time::placeTime(now, utc_offset);
    return onDevice(Calendar::current(), place, place.hour, place.minute, place.second).value_or(now);
}

std::int64_t placeHour(Date now, double utc_offset) {
    return clock_time::placeTime(now, utc_offset).hour;
}

std::int64_t hourOf(Date date) {
    return platform::core::Calendar::current().component(platform::core::CalendarUnit::hour, date);
}

AnnotationPosition selectionSide(const std::vector<Date>& hours, Date selected, std::size_t first,
                                 std::size_t second) {
    if (first < hours.size() && selected < hours[first]) return AnnotationPosition::topTrailing;
    if (second < hours.size() && selected > hours[second]) return AnnotationPosition::topLeading;
    return AnnotationPosition::top;
}

}  // namespace hourly_chart
