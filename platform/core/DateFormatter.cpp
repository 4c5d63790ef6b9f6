#include "platform/core/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/udat.h>

#include <atomic>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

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

std::atomic<std::uint64_t> gBuilt{0};

// A strict Gregorian ICU formatter for the pattern, in the locale and zone; null when ICU
// cannot build one for them.
std::unique_ptr<icu::SimpleDateFormat> build(const std::string& patternText, const Locale& locale,
                                             const TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale icuLocale(locale.identifier().c_str());
    auto pattern = icu::UnicodeString::fromUTF8(patternText);
    auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, icuLocale, status);
    if (U_FAILURE(status)) return nullptr;
    // Always the Gregorian calendar, whatever calendar the locale prefers.
    auto* calendar = new icu::GregorianCalendar(zone.icuZone(), icuLocale, status);
    if (U_FAILURE(status)) {
        delete calendar;
        return nullptr;
    }
    formatter->adoptCalendar(calendar);
    formatter->setLenient(false);
    formatter->setBooleanAttribute(UDAT_PARSE_ALLOW_WHITESPACE, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_ALLOW_NUMERIC, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    formatter->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    if (U_FAILURE(status)) return nullptr;
    gBuilt.fetch_add(1, std::memory_order_relaxed);
    return formatter;
}

// The ICU formatters no DateFormatter holds, each under the settings it was built for, which
// never change while it is kept. Formatters are taken out and given back whole, so no two
// threads ever use one at once; the lock covers only the list. At most kKept are kept, the
// ones given back last: a session shows a few patterns in a few zones, and a formatter holds
// its locale's names.
class FormatterPool {
  public:
    // Never destroyed: formatters kept in statics give theirs back as the program ends.
    static FormatterPool& shared() {
        static auto* pool = new FormatterPool;
        return *pool;
    }

    std::unique_ptr<icu::SimpleDateFormat> take(const std::string& pattern, const Locale& locale,
                                                const TimeZone& zone) {
        std::lock_guard lock(mutex_);
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if (it->pattern == pattern && it->locale == locale.identifier() &&
                it->zone == zone.identifier()) {
                auto formatter = std::move(it->formatter);
                kept_.erase(std::next(it).base());
                return formatter;
            }
        }
        return nullptr;
    }

    void giveBack(const std::string& pattern, const Locale& locale, const TimeZone& zone,
                  std::unique_ptr<icu::SimpleDateFormat> formatter) {
        Kept kept{pattern, locale.identifier(), zone.identifier(), std::move(formatter)};
        std::unique_ptr<icu::SimpleDateFormat> dropped;  // destroyed outside the lock
        std::lock_guard lock(mutex_);
        if (kept_.size() == kKept) {
            dropped = std::move(kept_.front().formatter);
            kept_.erase(kept_.begin());
        }
        kept_.push_back(std::move(kept));
    }

  private:
    static constexpr std::size_t kKept = 32;
    struct Kept {
        std::string pattern;
        std::string locale;
        std::string zone;
        std::unique_ptr<icu::SimpleDateFormat> formatter;
    };
    std::mutex mutex_;
    std::vector<Kept> kept_;  // the one given back last at the end
};

}  // namespace

DateFormatter::DateFormatter() : DateFormatter(std::string()) {}

DateFormatter::DateFormatter(std::string pattern)
    : pattern_(std::move(pattern)), locale_(Locale::current()), timeZone_(TimeZone::current()) {}

DateFormatter::~DateFormatter() {
    release();
}

DateFormatter::DateFormatter(const DateFormatter& other)
    : pattern_(other.pattern_), locale_(other.locale_), timeZone_(other.timeZone_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        release();
        pattern_ = other.pattern_;
        locale_ = other.locale_;
        timeZone_ = other.timeZone_;
    }
    return *this;
}

DateFormatter::DateFormatter(DateFormatter&& other) noexcept
    : pattern_(std::move(other.pattern_)),
      locale_(std::move(other.locale_)),
      timeZone_(std::move(other.timeZone_)),
      formatter_(std::move(other.formatter_)),
      invalid_(std::exchange(other.invalid_, false)) {}

DateFormatter& DateFormatter::operator=(DateFormatter&& other) noexcept {
    if (this != &other) {
        release();
        pattern_ = std::move(other.pattern_);
        locale_ = std::move(other.locale_);
        timeZone_ = std::move(other.timeZone_);
        formatter_ = std::move(other.formatter_);
        invalid_ = std::exchange(other.invalid_, false);
    }
    return *this;
}

void DateFormatter::release() {
    if (formatter_) FormatterPool::shared().giveBack(pattern_, locale_, timeZone_, std::move(formatter_));
    formatter_.reset();
    invalid_ = false;
}

void DateFormatter::setDateFormat(std::string pattern) {
    if (pattern == pattern_) return;
    release();
    pattern_ = std::move(pattern);
}

void DateFormatter::setLocale(Locale locale) {
    if (locale == locale_) return;
    release();
    locale_ = std::move(locale);
}

void DateFormatter::setTimeZone(TimeZone zone) {
    if (zone == timeZone_) return;
    release();
    timeZone_ = std::move(zone);
}

icu::SimpleDateFormat* DateFormatter::formatter() const {
    if (formatter_ || invalid_) return formatter_.get();
    formatter_ = FormatterPool::shared().take(pattern_, locale_, timeZone_);
    if (!formatter_) formatter_ = build(pattern_, locale_, timeZone_);
    invalid_ = !formatter_;
    return formatter_.get();
}

std::uint64_t DateFormatter::icuFormattersBuilt() {
    return gBuilt.load(std::memory_order_relaxed);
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
