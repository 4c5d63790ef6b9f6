#include "platform/chart/PlottableValue.h"

#include <cmath>

namespace platform::chart {

PlottableValue PlottableValue::value(std::string label, core::Date date,
                                     std::optional<core::CalendarUnit> unit) {
    PlottableValue v;
    v.label_ = std::move(label);
    v.number_ = date.timeIntervalSince1970;
    v.isDate_ = true;
    v.unit_ = unit;
    return v;
}

PlottableValue::Bins::Bins() : zone_(core::TimeZone::current()) {}

int PlottableValue::Bins::secondsFromGMT(double seconds) {
    // Zones change their offsets on quarter hours: one look-up serves a quarter of an hour.
    const double bucket = std::floor(seconds / 900);
    if (bucket != bucket_) {
        bucket_ = bucket;
        offset_ = zone_.secondsFromGMT(core::Date{bucket * 900});
    }
    return offset_;
}

PlottableValue::Span PlottableValue::span() const {
    Bins bins;
    return span(bins);
}

PlottableValue::Span PlottableValue::span(Bins& bins) const {
    if (!isDate_ || !unit_) return {number_, number_};
    const core::Date date{number_};
    if (*unit_ == core::CalendarUnit::hour) {
        // Hours of the device's wall clock, so a zone half an hour off GMT still bins at :00.
        const double local = number_ + bins.secondsFromGMT(number_);
        const double start = number_ - (local - std::floor(local / 3600) * 3600);
        return {start, start + 3600};
    }
    if (*unit_ == core::CalendarUnit::day) {
        const auto calendar = core::Calendar::current();
        const core::Date start = calendar.startOfDay(date);
        const auto next = calendar.adding(core::CalendarUnit::day, 1, start);
        return {start.timeIntervalSince1970,
                next ? next->timeIntervalSince1970 : start.timeIntervalSince1970 + 86400};
    }
    return {number_, number_};
}

}  // namespace platform::chart
