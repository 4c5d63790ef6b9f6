#pragma once

#include <compare>

namespace platform::core {

// A point in time: seconds since 1970-01-01 00:00:00 UTC, with fractions.
// Like the platform's date it has no time zone; formatting gives it one.
struct Date {
    double timeIntervalSince1970 = 0;

    static Date fromSecondsSince1970(double seconds) { return Date{seconds}; }
    // The present instant, from `Clock` (pinned in tests).
    static Date now();

    Date addingTimeInterval(double seconds) const { return Date{timeIntervalSince1970 + seconds}; }
    double timeIntervalSince(Date other) const { return timeIntervalSince1970 - other.timeIntervalSince1970; }

    friend auto operator<=>(const Date&, const Date&) = default;
    friend bool operator==(const Date&, const Date&) = default;
};

}  // namespace platform::core
