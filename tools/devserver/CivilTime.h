#pragma once

#include <string>

namespace devserver {

// A calendar date and time of day, without a time zone.
struct CivilDate {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// Proleptic Gregorian calendar arithmetic on Unix seconds and days.
class CivilTime {
  public:
    static long long daysFromCivil(int year, int month, int day);  // days since 1970-01-01
    static CivilDate civilFromDays(long long days);
    static long long toUnix(int year, int month, int day);  // midnight UTC
    static long long toUnix(const CivilDate& date);
    static CivilDate fromUnix(long long unixSeconds);
    static int weekday(long long days);                  // 0 Sunday ... 6 Saturday
    static int dayOfYear(int year, int month, int day);  // 1 ... 366
    static long long floorDiv(long long a, long long b);

    static std::string formatDate(const CivilDate& date);     // "2024-05-01"
    static std::string formatMinute(const CivilDate& date);   // "2024-05-01 14:30"
    static std::string formatSeconds(const CivilDate& date);  // "2024-05-01 14:30:00"
    static std::string formatClock(double hourOfDay);         // 6.5 -> "06:30", wrapped into 0 ... 24
    // "2024-05-01 14:30", "2024-05-01%2014:30", "2024-05-01T14:30", "2024-05-01"; false when unreadable.
    static bool parse(const std::string& text, CivilDate& date);
};

}  // namespace devserver
