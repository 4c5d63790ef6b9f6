#include "platform/core/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/udat.h>

namespace platform::core {

namespace {

// ICU skips blanks before numbers even when it is strict; counting them keeps
// " 2026-01-15" and "2026-01-15  10:00" out.
std::size_t blanks(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) ++count;
    }
    return count;
}

}  // namespace

DateFormatter::DateFormatter() : DateFormatter(std::string()) {}

DateFormatter::DateFormatter(std::string pattern)
    : pattern_(std::move(pattern)), locale_(Locale::current()), timeZone_(TimeZone::current()) {}

DateFormatter::~DateFormatter() = default;

DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), locale_(other.locale_), timeZone_(other.timeZone_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        pattern_ = other.pattern_;
        locale_ = other.locale_;
        timeZone_ = other.timeZone_;
        formatter_.reset();
        invalid_ = false;
    }
    return *this;
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setDateFormat(std::string pattern) {
    if (pattern == pattern_) return;
    pattern_ = std::move(pattern);
    formatter_.reset();
    invalid_ = false;
}

void DateFormatter::setLocale(Locale locale) {
    if (locale == locale_) return;
    locale_ = std::move(locale);
    formatter_.reset();
    invalid_ = false;
}

void DateFormatter::setTimeZone(TimeZone zone) {
    timeZone_ = std::move(zone);
    if (formatter_) formatter_->setTimeZone(timeZone_.icuZone());
}

icu::SimpleDateFormat* DateFormatter::formatter() const {
    if (formatter_ || invalid_) return formatter_.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(locale_.identifier().c_str());
    auto pattern = icu::UnicodeString::fromUTF8(pattern_);
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        invalid_ = true;
        return nullptr;
    }
    // Always the Gregorian calendar, whatever calendar the locale prefers.
    auto* calendar = new icu::GregorianCalendar(timeZone_.icuZone(), locale, status);
    if (U_FAILURE(status)) {
        delete calendar;
        invalid_ = true;
        return nullptr;
    }
    formatter->adoptCalendar(calendar);
    formatter->setLenient(false);
    formatter->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    if (U_FAILURE(status)) {
        invalid_ = true;
        return nullptr;
    }
    formatter_ = std::move(formatter);
    return formatter_.get();
}

std::string DateFormatter::string(Date date) const {
    auto* formatter = this->formatter();
    if (formatter == nullptr) return "";
    icu::UnicodeString text;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(date.timeIntervalSince1970 * 1000.0, text, position, status);
    if (U_FAILURE(status)) return "";
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    auto* formatter = this->formatter();
    if (formatter == nullptr || text.empty() || blanks(text) != blanks(pattern_)) return std::nullopt;
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::ParsePosition position(0);
    UDate millis = formatter->parse(unicode, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) return std::nullopt;
    return Date{millis / 1000.0};
}

}  // namespace platform::core
