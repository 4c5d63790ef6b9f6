#include "instruments/forecast/LocalDateTime.h"

#include "platform/core/Calendar.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"

using platform::core::Calendar;
using platform::core::CalendarUnit;
using platform::core::DateFormatter;
using platform::core::TimeZone;

namespace {

// A strict reader of a fixed pattern on UTC, where no wall-clock time is skipped or repeated.
DateFormatter civilReader(const char* pattern) {
    DateFormatter formatter(pattern);
    formatter.setLocale(platform::core::Locale::posix());
    formatter.setTimeZone(TimeZone::gmt());
    return formatter;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view localtime) {
    auto date = civilReader("yyyy-MM-dd HH:mm").date(localtime);
    if (!date) return std::nullopt;
    return LocalDateTime(*date);
}

std::int64_t LocalDateTime::hour() const {
    return Calendar(TimeZone::gmt()).component(CalendarUnit::hour, civil_);
}

std::int64_t LocalDateTime::weekday() const {
    return Calendar(TimeZone::gmt()).component(CalendarUnit::weekday, civil_);
}

LocalDateTime LocalDateTime::addingDays(std::int64_t days) const {
    return LocalDateTime(
        platform::core::Date{civil_.timeIntervalSince1970 + static_cast<double>(days) * 86400.0});
}

std::optional<std::int64_t> sunEventHour(std::string_view time) {
    auto date = civilReader("HH:mm").date(time);
    if (!date) return std::nullopt;
    return Calendar(TimeZone::gmt()).component(CalendarUnit::hour, *date);
}
