#include "tools/devserver/CivilTime.h"

#include <cmath>
#include <cstdio>

namespace devserver {

long long CivilTime::floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

long long CivilTime::daysFromCivil(int year, int month, int day) {
    // Counts in eras of 400 years starting on 1 March, so that the leap day
    // falls at the end of each counted year.
    long long y = month <= 2 ? year - 1 : year;
    long long era = floorDiv(y, 400);
    long long yearOfEra = y - era * 400;
    long long shiftedMonth = month > 2 ? month - 3 : month + 9;
    long long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilTime::civilFromDays(long long days) {
    long long z = days + 719468;
    long long era = floorDiv(z, 146097);
    long long dayOfEra = z - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

long long CivilTime::toUnix(int year, int month, int day) {
    return daysFromCivil(year, month, day) * 86400;
}

long long CivilTime::toUnix(const CivilDate& d) {
    return toUnix(d.year, d.month, d.day) + d.hour * 3600LL + d.minute * 60LL + d.second;
}

CivilDate CivilTime::fromUnix(long long unixSeconds) {
    long long days = floorDiv(unixSeconds, 86400);
    long long rest = unixSeconds - days * 86400;
    CivilDate date = civilFromDays(days);
    date.hour = static_cast<int>(rest / 3600);
    date.minute = static_cast<int>(rest % 3600 / 60);
    date.second = static_cast<int>(rest % 60);
    return date;
}

int CivilTime::weekday(long long days) {
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int CivilTime::dayOfYear(int year, int month, int day) {
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1) + 1);
}

std::string CivilTime::formatDate(const CivilDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string CivilTime::formatMinute(const CivilDate& d) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
    return text;
}

std::string CivilTime::formatSeconds(const CivilDate& d) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
    return text;
}

std::string CivilTime::formatClock(double hourOfDay) {
    long long minutes = std::llround(hourOfDay * 60.0);
    minutes = ((minutes % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

bool CivilTime::parse(const std::string& raw, CivilDate& date) {
    std::string text = raw;
    if (auto at = text.find("%20"); at != std::string::npos)
        text = text.substr(0, at) + " " + text.substr(at + 3);
    CivilDate d;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &d.year, &d.month, &d.day, &sep, &d.hour,
                        &d.minute, &d.second);
    if (n < 3) return false;
    if (n >= 4 && sep != ' ' && sep != 'T') return false;
    if (n == 4 || n == 5) return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
    if (d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
        return false;
    date = d;
    return true;
}

}  // namespace devserver
