#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Date.h"

// A place's wall-clock date and time as its "yyyy-MM-dd HH:mm" text writes it, read as a civil
// date and time without any time zone: the hour is the one in the text and the weekdays are
// those of the calendar date plus whole days, whatever the device's zone is and whether a
// summer-time change there skips or repeats that wall-clock time.
class LocalDateTime {
  public:
    // Nothing for a text that is not such a date and time (a real day, hour 00-23, minute 00-59).
    static std::optional<LocalDateTime> parse(std::string_view localtime);

    std::int64_t hour() const;
    // 1 Sunday ... 7 Saturday.
    std::int64_t weekday() const;
    // The same wall-clock time `days` calendar days later.
    LocalDateTime addingDays(std::int64_t days) const;

  private:
    explicit LocalDateTime(platform::core::Date civil) : civil_(civil) {}
    platform::core::Date civil_;  // the wall-clock time taken as UTC
};

// The hour 00-23 of a sun event time "HH:mm"; nothing for the missing-event marker "-1" or any
// other text.
std::optional<std::int64_t> sunEventHour(std::string_view time);
