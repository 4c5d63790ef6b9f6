#include "instruments/kit/HourlyChart.h"

#include "platform/core/Calendar.h"
#include "weather/DateHelpers.h"

using platform::chart::AnnotationPosition;
using platform::core::Date;

namespace hourly_chart {

std::vector<Date> pointHours(Date now, double utc_offset) {
    const Date shifted = addingHours(now, utc_offset);
    std::vector<Date> hours;
    hours.reserve(kHours);
    for (int h = 0; h < kHours; ++h) hours.push_back(settingHour(shifted, h));
    return hours;
}

Date currentHourDate(Date now, double utc_offset) {
    return addingHours(now, utc_offset - 1);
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
