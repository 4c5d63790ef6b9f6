#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace platform::core {

// A time zone: a region of the tz database ("Europe/Rome", with its summer
// time rules) or a fixed offset from GMT. A value; copies are cheap.
//
//     auto rome = TimeZone::named("Europe/Rome");          // std::optional<TimeZone>
//     rome->secondsFromGMT(Date{1782864000});              // 7200 (July: CEST)
//     TimeZone::fixed(5 * 3600 + 1800)->identifier();      // "GMT+0530"
//     TimeZone::setDefault(*rome);                          // tests: pin the device zone
//
// The device zone is the TZ variable ("Europe/Rome" or ":Europe/Rome"), else
// the zone /etc/localtime links to, else /etc/timezone, else GMT.
class TimeZone {
  public:
    TimeZone();  // GMT

    // A zone of the tz database, or a custom id such as "GMT+05:30"; nullopt when unknown.
    static std::optional<TimeZone> named(std::string_view identifier);
    // "UTC" and "GMT" (and "UTC+2", "GMT-0330"...) give their fixed zones; other
    // abbreviations are resolved through the tz database where they are ids ("CET", "EST").
    static std::optional<TimeZone> fromAbbreviation(std::string_view abbreviation);
    // A fixed offset east of GMT, within 18 hours; identifier "GMT", "GMT+0530", "GMT-0400".
    static std::optional<TimeZone> fixed(int secondsFromGMT);
    static TimeZone gmt();

    // The zone set by `setDefault`, otherwise the device's.
    static TimeZone current();
    static void setDefault(TimeZone zone);
    // Returns to the device's zone.
    static void resetDefault();
    // The zone the environment names (see above), ignoring `setDefault`.
    static TimeZone device();

    const std::string& identifier() const { return identifier_; }
    // Offset east of GMT at that instant, summer time included.
    int secondsFromGMT(Date date) const;
    bool isDaylightSavingTime(Date date) const;
    // Short name at that instant in en_US ("CET", "CEST", "EST", "GMT+5:30").
    std::string abbreviation(Date date) const;

    // The ICU zone, for `DateFormatter` and `Calendar`.
    const icu::TimeZone& icuZone() const { return *zone_; }

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.identifier_ == b.identifier_; }

  private:
    TimeZone(std::shared_ptr<const icu::TimeZone> zone, std::string identifier);

    std::shared_ptr<const icu::TimeZone> zone_;
    std::string identifier_;
};

}  // namespace platform::core
