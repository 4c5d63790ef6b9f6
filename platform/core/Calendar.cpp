#include "platform/core/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>

#include "platform/core/Locale.h"

namespace platform::core {

namespace {

constexpr double kMillisPerSecond = 1000.0;

UCalendarDateFields fieldOf(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::year:
            return UCAL_YEAR;
        case CalendarUnit::month:
            return UCAL_MONTH;
        case CalendarUnit::weekOfMonth:
            return UCAL_WEEK_OF_MONTH;
        case CalendarUnit::day:
            return UCAL_DATE;
        case CalendarUnit::hour:
            return UCAL_HOUR_OF_DAY;
        case CalendarUnit::minute:
            return UCAL_MINUTE;
        case CalendarUnit::second:
            return UCAL_SECOND;
        case CalendarUnit::weekday:
            return UCAL_DAY_OF_WEEK;
    }
    return UCAL_DATE;
}

// Milliseconds of one unit of elapsed time (hours, minutes, seconds); 0 for calendar units.
double elapsedMillis(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::hour:
            return 3600.0 * kMillisPerSecond;
        case CalendarUnit::minute:
            return 60.0 * kMillisPerSecond;
        case CalendarUnit::second:
            return kMillisPerSecond;
        default:
            return 0;
    }
}

std::optional<std::int64_t>& slot(DateComponents& c, CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::year:
            return c.year;
        case CalendarUnit::month:
            return c.month;
        case CalendarUnit::weekOfMonth:
            return c.weekOfMonth;
        case CalendarUnit::day:
            return c.day;
        case CalendarUnit::hour:
            return c.hour;
        case CalendarUnit::minute:
            return c.minute;
        case CalendarUnit::second:
            return c.second;
        case CalendarUnit::weekday:
            return c.weekday;
    }
    return c.day;
}

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

constexpr CalendarUnit kLargestFirst[] = {CalendarUnit::year,  CalendarUnit::month, CalendarUnit::weekOfMonth,
                                          CalendarUnit::day,   CalendarUnit::hour,  CalendarUnit::minute,
                                          CalendarUnit::second};

}  // namespace

Calendar::Calendar() : Calendar(TimeZone::current()) {}

Calendar::Calendar(TimeZone zone) : timeZone_(std::move(zone)), calendar_(makeCalendar()) {}

Calendar::~Calendar() = default;

Calendar::Calendar(const Calendar& other)
    : timeZone_(other.timeZone_), calendar_(other.calendar_ ? other.calendar_->clone() : nullptr) {}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        timeZone_ = other.timeZone_;
        calendar_.reset(other.calendar_ ? other.calendar_->clone() : nullptr);
    }
    return *this;
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

Calendar Calendar::current() {
    return Calendar();
}

void Calendar::setTimeZone(TimeZone zone) {
    timeZone_ = std::move(zone);
    if (calendar_) calendar_->setTimeZone(timeZone_.icuZone());
}

std::unique_ptr<icu::Calendar> Calendar::makeCalendar() const {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(Locale::current().identifier().c_str());
    auto calendar = std::make_unique<icu::GregorianCalendar>(timeZone_.icuZone(), locale, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        calendar =
            std::make_unique<icu::GregorianCalendar>(timeZone_.icuZone(), icu::Locale::getUS(), status);
    }
    calendar->setLenient(true);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    return calendar;
}

DateComponents Calendar::components(Date date) const {
    DateComponents c;
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(date.timeIntervalSince1970 * kMillisPerSecond, status);
    for (auto unit :
         {CalendarUnit::year, CalendarUnit::month, CalendarUnit::weekOfMonth, CalendarUnit::day,
          CalendarUnit::hour, CalendarUnit::minute, CalendarUnit::second, CalendarUnit::weekday}) {
        std::int64_t value = calendar_->get(fieldOf(unit), status);
        if (unit == CalendarUnit::month) value += 1;  // ICU counts months from 0
        slot(c, unit) = value;
    }
    if (U_FAILURE(status)) return {};
    return c;
}

std::int64_t Calendar::component(CalendarUnit unit, Date date) const {
    auto c = components(date);
    return slot(c, unit).value_or(0);
}

std::optional<Date> Calendar::date(const DateComponents& components) const {
    std::int64_t values[] = {components.year.value_or(1),   components.month.value_or(1) - 1,
                             components.day.value_or(1),    components.hour.value_or(0),
                             components.minute.value_or(0), components.second.value_or(0)};
    const UCalendarDateFields fields[] = {UCAL_YEAR,        UCAL_MONTH,  UCAL_DATE,
                                          UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND};
    calendar_->clear();
    for (int i = 0; i < 6; ++i) {
        if (!fitsInt32(values[i])) return std::nullopt;
        calendar_->set(fields[i], static_cast<std::int32_t>(values[i]));
    }
    UErrorCode status = U_ZERO_ERROR;
    UDate millis = calendar_->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{millis / kMillisPerSecond};
}

DateComponents Calendar::dateComponents(std::initializer_list<CalendarUnit> units, Date from, Date to) const {
    auto wanted = [&](CalendarUnit unit) {
        for (auto u : units) {
            if (u == unit) return true;
        }
        return false;
    };
    DateComponents result;
    UErrorCode status = U_ZERO_ERROR;
    const UDate target = to.timeIntervalSince1970 * kMillisPerSecond;
    calendar_->setTime(from.timeIntervalSince1970 * kMillisPerSecond, status);
    for (auto unit : kLargestFirst) {
        if (!wanted(unit)) continue;
        if (double unitMillis = elapsedMillis(unit); unitMillis > 0) {
            // Elapsed time: what is left, in whole units toward zero (may exceed 32 bits).
            UDate now = calendar_->getTime(status);
            double count = std::trunc((target - now) / unitMillis);
            slot(result, unit) = static_cast<std::int64_t>(count);
            calendar_->setTime(now + count * unitMillis, status);
        } else {
            // fieldDifference moves the calendar on by the whole units it counts.
            auto field = unit == CalendarUnit::weekOfMonth ? UCAL_WEEK_OF_YEAR : fieldOf(unit);
            slot(result, unit) = calendar_->fieldDifference(target, field, status);
        }
    }
    if (U_FAILURE(status)) return {};
    return result;
}

std::int64_t Calendar::difference(CalendarUnit unit, Date from, Date to) const {
    auto c = dateComponents({unit}, from, to);
    return slot(c, unit).value_or(0);
}

std::optional<Date> Calendar::adding(const DateComponents& amounts, Date date) const {
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(date.timeIntervalSince1970 * kMillisPerSecond, status);
    DateComponents copy = amounts;
    for (auto unit : kLargestFirst) {
        auto value = slot(copy, unit);
        if (!value || *value == 0) continue;
        if (double unitMillis = elapsedMillis(unit); unitMillis > 0) {
            UDate now = calendar_->getTime(status);
            calendar_->setTime(now + static_cast<double>(*value) * unitMillis, status);
        } else {
            if (!fitsInt32(*value)) return std::nullopt;
            auto field = unit == CalendarUnit::weekOfMonth ? UCAL_WEEK_OF_YEAR : fieldOf(unit);
            calendar_->add(field, static_cast<std::int32_t>(*value), status);
        }
    }
    UDate millis = calendar_->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{millis / kMillisPerSecond};
}

std::optional<Date> Calendar::adding(CalendarUnit unit, std::int64_t amount, Date date) const {
    DateComponents amounts;
    slot(amounts, unit) = amount;
    return adding(amounts, date);
}

std::optional<Date> Calendar::settingHour(int hour, int minute, int second, Date date) const {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(date.timeIntervalSince1970 * kMillisPerSecond, status);
    std::int32_t era = calendar_->get(UCAL_ERA, status);
    std::int32_t year = calendar_->get(UCAL_YEAR, status);
    std::int32_t month = calendar_->get(UCAL_MONTH, status);
    std::int32_t day = calendar_->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    calendar_->clear();
    calendar_->set(UCAL_ERA, era);
    calendar_->set(year, month, day, hour, minute, second);
    UDate millis = calendar_->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{millis / kMillisPerSecond};
}

Date Calendar::startOfDay(Date date) const {
    return settingHour(0, 0, 0, date).value_or(date);
}

}  // namespace platform::core
