#include "instruments/kit/HourlyChart.h"

#include <cmath>
#include <optional>

#include "platform/core/Calendar.h"
#include "platform/core/TimeZone.h"
#include "weather/DateHelpers.h"

using platform::chart::AnnotationPosition;
using platform::core::Calendar;
using platform::core::Date;
using platform::core::DateComponents;

namespace hourly_chart {

namespace {

// The place's wall clock at `now` as fields: UTC plus the offset, as the clock card reads it. An
// offset that is no finite number counts as 0, as there, and so does one too large for a date.
DateComponents placeFields(Date now, double utc_offset) {
    const Calendar utc(platform::core::TimeZone::gmt());
    if (std::isfinite(utc_offset)) {
        DateComponents fields = utc.components(addingHours(now, utc_offset));
        if (fields.year) return fields;
    }
    return utc.components(now);
}

// The date the device's calendar reads as the day of `fields` at `hour`:`minute`:`second`.
std::optional<Date> onDevice(const Calendar& device, const DateComponents& fields, std::int64_t hour,
                             std::int64_t minute, std::int64_t second) {
    DateComponents wall;
    wall.year = fields.year;
    wall.month = fields.month;
    wall.day = fields.day;
    wall.hour = hour;
    wall.minute = minute;
    wall.second = second;
    return device.date(wall);
}

}  // namespace

std::vector<Date> pointHours(Date now, double utc_offset) {
    const DateComponents place = placeFields(now, utc_offset);
    const Calendar device = Calendar::current();
    std::vector<Date> hours;
    hours.reserve(kHours);
    for (int h = 0; h < kHours; ++h) hours.push_back(onDevice(device, place, h, 0, 0).value_or(now));
    return hours;
}

Date currentHourDate(Date now, double utc_offset) {
    const DateComponents place = placeFields(now, utc_offset);
    return onDevice(Calendar::current(), place, place.hour.value_or(0), place.minute.value_or(0),
                    place.second.value_or(0))
        .value_or(now);
}

std::int64_t placeHour(Date now, double utc_offset) {
    return placeFields(now, utc_offset).hour.value_or(0);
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
