#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace platform::core {

// Writes and reads dates with a fixed pattern of Unicode date fields
// ("yyyy-MM-dd HH:mm", "HH:mm", "hh:mm a", "EEE", "d MMM"), in a locale and a
// time zone, on the Gregorian calendar. Letters are fields; any other
// character is copied ("yyyy-MM-dd%20HH:mm"); 'quoted' letters are copied too.
//
//     DateFormatter formatter("yyyy-MM-dd HH:mm");       // current locale and zone
//     formatter.setTimeZone(TimeZone::gmt());
//     formatter.string(Date{0});                         // "1970-01-01 00:00"
//     formatter.date("2026-03-29 12:00");                // a Date
//     formatter.date("2026-02-30 12:00");                // std::nullopt
//
// Reading is strict: the whole text must fit the pattern (no trailing text;
// blanks exactly as many as the pattern has), and the fields must name a real
// date and time (not 30 February, not a wall-clock time that summer time skips
// in the zone). "MM", "dd", "HH"... want their two digits ("2024-5-1" does not
// read); "d", "H" take one or two.
// Fields missing from the pattern take their 1970-01-01 00:00:00 values, so
// "HH:mm" reads a time of day on 1 January 1970 in the formatter's zone.
// Quote letters that are not fields ("yyyy-MM-dd'T'HH:mm"): ICU stops writing
// at an unquoted one.
//
// A new formatter takes the current locale (the app's language, see Locale.h)
// and the device's zone (`Locale::current()`, `TimeZone::current()`) at its
// creation. Use one from one thread at a time.
//
// Building an ICU formatter costs far more than writing a date with it, so
// the ICU formatters are kept: a formatter takes one built for its pattern,
// locale and zone from a pool shared by every thread (under a lock) when it
// first writes or reads, has it to itself while it holds it, and gives it back
// when it is destroyed or its settings change. A formatter made anew for each
// call ("HH:mm" of a date) therefore builds nothing after the first call with
// those settings; a change of locale or zone takes another one.
class DateFormatter {
  public:
    DateFormatter();
    explicit DateFormatter(std::string pattern);
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const std::string& dateFormat() const { return pattern_; }
    void setDateFormat(std::string pattern);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone zone);

    std::string string(Date date) const;
    std::optional<Date> date(std::string_view text) const;

    // How many ICU formatters this process has built, for tests and benchmarks.
    static std::uint64_t icuFormattersBuilt();

  private:
    icu::SimpleDateFormat* formatter() const;
    // Gives the ICU formatter held back to the pool, before the settings change.
    void release();

    std::string pattern_;
    Locale locale_;
    TimeZone timeZone_;
    mutable std::unique_ptr<icu::SimpleDateFormat> formatter_;
    mutable bool invalid_ = false;  // building the ICU formatter failed for these settings
};

}  // namespace platform::core
