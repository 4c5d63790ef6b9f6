#include "tools/devserver/weather/PlaceDirectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/devserver/CivilTime.h"

namespace devserver {
namespace {

using R = DaylightRule;

const std::vector<City> kCities = {
    {"London", "City of London, Greater London", "United Kingdom", 51.507, -0.128, "Europe/London", 0,
     R::Europe},
    {"Edinburgh", "City of Edinburgh", "United Kingdom", 55.953, -3.189, "Europe/London", 0, R::Europe},
    {"Dublin", "Dublin", "Ireland", 53.350, -6.260, "Europe/Dublin", 0, R::Europe},
    {"Lisbon", "Lisboa", "Portugal", 38.722, -9.139, "Europe/Lisbon", 0, R::Europe},
    {"Reykjavik", "Capital Region", "Iceland", 64.147, -21.943, "Atlantic/Reykjavik", 0, R::None},
    {"Paris", "Ile-de-France", "France", 48.857, 2.352, "Europe/Paris", 1, R::Europe},
    {"Madrid", "Madrid", "Spain", 40.417, -3.704, "Europe/Madrid", 1, R::Europe},
    {"Barcelona", "Catalonia", "Spain", 41.385, 2.173, "Europe/Madrid", 1, R::Europe},
    {"Amsterdam", "North Holland", "Netherlands", 52.368, 4.904, "Europe/Amsterdam", 1, R::Europe},
    {"Brussels", "Brussels-Capital", "Belgium", 50.850, 4.352, "Europe/Brussels", 1, R::Europe},
    {"Berlin", "Berlin", "Germany", 52.520, 13.405, "Europe/Berlin", 1, R::Europe},
    {"Munich", "Bavaria", "Germany", 48.135, 11.582, "Europe/Berlin", 1, R::Europe},
    {"Zurich", "Zurich", "Switzerland", 47.377, 8.541, "Europe/Zurich", 1, R::Europe},
    {"Vienna", "Vienna", "Austria", 48.208, 16.373, "Europe/Vienna", 1, R::Europe},
    {"Prague", "Prague", "Czech Republic", 50.076, 14.438, "Europe/Prague", 1, R::Europe},
    {"Warsaw", "Masovia", "Poland", 52.230, 21.012, "Europe/Warsaw", 1, R::Europe},
    {"Copenhagen", "Capital Region", "Denmark", 55.676, 12.568, "Europe/Copenhagen", 1, R::Europe},
    {"Oslo", "Oslo", "Norway", 59.914, 10.752, "Europe/Oslo", 1, R::Europe},
    {"Stockholm", "Stockholm", "Sweden", 59.329, 18.069, "Europe/Stockholm", 1, R::Europe},
    {"Tromso", "Troms", "Norway", 69.649, 18.956, "Europe/Oslo", 1, R::Europe},
    {"Longyearbyen", "Svalbard", "Svalbard and Jan Mayen", 78.223, 15.627, "Arctic/Longyearbyen", 1,
     R::Europe},
    {"Rome", "Lazio", "Italy", 41.903, 12.496, "Europe/Rome", 1, R::Europe},
    {"Milan", "Lombardia", "Italy", 45.464, 9.190, "Europe/Rome", 1, R::Europe},
    {"Turin", "Piemonte", "Italy", 45.070, 7.687, "Europe/Rome", 1, R::Europe},
    {"Florence", "Toscana", "Italy", 43.770, 11.256, "Europe/Rome", 1, R::Europe},
    {"Naples", "Campania", "Italy", 40.852, 14.268, "Europe/Rome", 1, R::Europe},
    {"Helsinki", "Uusimaa", "Finland", 60.170, 24.938, "Europe/Helsinki", 2, R::Europe},
    {"Athens", "Attica", "Greece", 37.984, 23.728, "Europe/Athens", 2, R::Europe},
    {"Istanbul", "Istanbul", "Turkey", 41.008, 28.978, "Europe/Istanbul", 3, R::None},
    {"Moscow", "Moscow City", "Russia", 55.756, 37.617, "Europe/Moscow", 3, R::None},
    {"Cairo", "Al Qahirah", "Egypt", 30.044, 31.236, "Africa/Cairo", 2, R::None},
    {"Casablanca", "Grand Casablanca", "Morocco", 33.573, -7.590, "Africa/Casablanca", 1, R::None},
    {"Lagos", "Lagos", "Nigeria", 6.524, 3.379, "Africa/Lagos", 1, R::None},
    {"Nairobi", "Nairobi Area", "Kenya", -1.292, 36.822, "Africa/Nairobi", 3, R::None},
    {"Johannesburg", "Gauteng", "South Africa", -26.204, 28.047, "Africa/Johannesburg", 2, R::None},
    {"Cape Town", "Western Cape", "South Africa", -33.925, 18.424, "Africa/Johannesburg", 2, R::None},
    {"Dubai", "Dubai", "United Arab Emirates", 25.205, 55.271, "Asia/Dubai", 4, R::None},
    {"Tehran", "Tehran", "Iran", 35.689, 51.389, "Asia/Tehran", 3.5, R::None},
    {"Mumbai", "Maharashtra", "India", 19.076, 72.878, "Asia/Kolkata", 5.5, R::None},
    {"New Delhi", "Delhi", "India", 28.614, 77.209, "Asia/Kolkata", 5.5, R::None},
    {"Kathmandu", "Bagmati", "Nepal", 27.717, 85.324, "Asia/Kathmandu", 5.75, R::None},
    {"Bangkok", "Krung Thep", "Thailand", 13.756, 100.502, "Asia/Bangkok", 7, R::None},
    {"Singapore", "Singapore", "Singapore", 1.352, 103.820, "Asia/Singapore", 8, R::None},
    {"Hong Kong", "Hong Kong", "China", 22.320, 114.169, "Asia/Hong_Kong", 8, R::None},
    {"Beijing", "Beijing", "China", 39.904, 116.407, "Asia/Shanghai", 8, R::None},
    {"Shanghai", "Shanghai", "China", 31.230, 121.474, "Asia/Shanghai", 8, R::None},
    {"Seoul", "Seoul", "South Korea", 37.567, 126.978, "Asia/Seoul", 9, R::None},
    {"Tokyo", "Tokyo", "Japan", 35.690, 139.692, "Asia/Tokyo", 9, R::None},
    {"Perth", "Western Australia", "Australia", -31.950, 115.860, "Australia/Perth", 8, R::None},
    {"Sydney", "New South Wales", "Australia", -33.869, 151.209, "Australia/Sydney", 10, R::AustraliaSouth},
    {"Melbourne", "Victoria", "Australia", -37.814, 144.963, "Australia/Melbourne", 10, R::AustraliaSouth},
    {"Auckland", "Auckland", "New Zealand", -36.848, 174.763, "Pacific/Auckland", 12, R::NewZealand},
    {"Honolulu", "Hawaii", "United States of America", 21.307, -157.858, "Pacific/Honolulu", -10, R::None},
    {"Anchorage", "Alaska", "United States of America", 61.218, -149.900, "America/Anchorage", -9,
     R::NorthAmerica},
    {"Los Angeles", "California", "United States of America", 34.052, -118.244, "America/Los_Angeles", -8,
     R::NorthAmerica},
    {"San Francisco", "California", "United States of America", 37.775, -122.419, "America/Los_Angeles", -8,
     R::NorthAmerica},
    {"Seattle", "Washington", "United States of America", 47.606, -122.332, "America/Los_Angeles", -8,
     R::NorthAmerica},
    {"Vancouver", "British Columbia", "Canada", 49.283, -123.121, "America/Vancouver", -8, R::NorthAmerica},
    {"Denver", "Colorado", "United States of America", 39.739, -104.990, "America/Denver", -7,
     R::NorthAmerica},
    {"Chicago", "Illinois", "United States of America", 41.878, -87.630, "America/Chicago", -6,
     R::NorthAmerica},
    {"Mexico City", "Ciudad de Mexico", "Mexico", 19.433, -99.133, "America/Mexico_City", -6, R::None},
    {"New York", "New York", "United States of America", 40.713, -74.006, "America/New_York", -5,
     R::NorthAmerica},
    {"Miami", "Florida", "United States of America", 25.762, -80.192, "America/New_York", -5,
     R::NorthAmerica},
    {"Toronto", "Ontario", "Canada", 43.653, -79.383, "America/Toronto", -5, R::NorthAmerica},
    {"Montreal", "Quebec", "Canada", 45.502, -73.567, "America/Toronto", -5, R::NorthAmerica},
    {"Bogota", "Cundinamarca", "Colombia", 4.711, -74.072, "America/Bogota", -5, R::None},
    {"Lima", "Lima", "Peru", -12.046, -77.043, "America/Lima", -5, R::None},
    {"Santiago", "Region Metropolitana", "Chile", -33.449, -70.669, "America/Santiago", -4, R::None},
    {"Sao Paulo", "Sao Paulo", "Brazil", -23.551, -46.633, "America/Sao_Paulo", -3, R::None},
    {"Rio de Janeiro", "Rio de Janeiro", "Brazil", -22.907, -43.173, "America/Sao_Paulo", -3, R::None},
    {"Buenos Aires", "Distrito Federal", "Argentina", -34.604, -58.382, "America/Argentina/Buenos_Aires", -3,
     R::None},
    {"Ushuaia", "Tierra del Fuego", "Argentina", -54.801, -68.303, "America/Argentina/Ushuaia", -3, R::None},
};

constexpr double kCityRadiusKm = 60.0;   // within this, a coordinate takes the city's name
constexpr double kZoneRadiusKm = 900.0;  // within this, it takes the city's time zone

// The day of the month of the n-th given weekday (n = -1: the last one).
int nthWeekday(int year, int month, int weekday, int n) {
    if (n > 0) {
        int first = CivilTime::weekday(CivilTime::daysFromCivil(year, month, 1));
        return 1 + (weekday - first + 7) % 7 + 7 * (n - 1);
    }
    int nextMonth = month == 12 ? 1 : month + 1;
    int nextYear = month == 12 ? year + 1 : year;
    long long last = CivilTime::daysFromCivil(nextYear, nextMonth, 1) - 1;
    int lastWeekday = CivilTime::weekday(last);
    return CivilTime::civilFromDays(last - (lastWeekday - weekday + 7) % 7).day;
}

long long at(int year, int month, int day, double utcHour) {
    return CivilTime::toUnix(year, month, day) + static_cast<long long>(std::llround(utcHour * 3600));
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

const std::vector<City>& PlaceDirectory::cities() {
    return kCities;
}

double PlaceDirectory::offsetAt(const City& city, long long t) {
    int year = CivilTime::fromUnix(t).year;
    double std = city.standardOffset;
    bool summer = false;
    switch (city.rule) {
        case DaylightRule::None:
            break;
        case DaylightRule::Europe:  // last Sunday of March to last Sunday of October, 01:00 UTC
            summer = t >= at(year, 3, nthWeekday(year, 3, 0, -1), 1) &&
                     t < at(year, 10, nthWeekday(year, 10, 0, -1), 1);
            break;
        case DaylightRule::NorthAmerica:  // second Sunday of March to first Sunday of November, 02:00 local
            summer = t >= at(year, 3, nthWeekday(year, 3, 0, 2), 2 - std) &&
                     t < at(year, 11, nthWeekday(year, 11, 0, 1), 2 - (std + 1));
            break;
        case DaylightRule::AustraliaSouth:  // first Sunday of October to first Sunday of April
            summer = t < at(year, 4, nthWeekday(year, 4, 0, 1), 3 - (std + 1)) ||
                     t >= at(year, 10, nthWeekday(year, 10, 0, 1), 2 - std);
            break;
        case DaylightRule::NewZealand:  // last Sunday of September to first Sunday of April
            summer = t < at(year, 4, nthWeekday(year, 4, 0, 1), 3 - (std + 1)) ||
                     t >= at(year, 9, nthWeekday(year, 9, 0, -1), 2 - std);
            break;
    }
    return summer ? std + 1 : std;
}

double PlaceDirectory::distanceKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    double dLat = (lat2 - lat1) * rad, dLon = (lon2 - lon1) * rad;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

ResolvedPlace PlaceDirectory::fromCity(const City& city, long long unixSeconds) {
    ResolvedPlace place;
    place.name = city.name;
    place.region = city.region;
    place.country = city.country;
    place.lat = city.lat;
    place.lon = city.lon;
    place.timezoneId = city.timezoneId;
    place.utcOffset = offsetAt(city, unixSeconds);
    place.nearCity = true;
    place.skyLat = city.lat;
    place.skyLon = city.lon;
    return place;
}

ResolvedPlace PlaceDirectory::resolve(double lat, double lon, long long unixSeconds) {
    const City* nearest = nullptr;
    double best = 1e12;
    for (const City& city : kCities) {
        double d = distanceKm(lat, lon, city.lat, city.lon);
        if (d < best) {
            best = d;
            nearest = &city;
        }
    }
    ResolvedPlace place;
    if (nearest && best <= kZoneRadiusKm) {
        place = fromCity(*nearest, unixSeconds);
        place.nearCity = best <= kCityRadiusKm;
    } else {
        int hours = static_cast<int>(std::lround(lon / 15.0));
        place.utcOffset = hours;
        place.timezoneId =
            hours == 0 ? "Etc/GMT"
                       : "Etc/GMT" + std::string(hours > 0 ? "-" : "+") + std::to_string(std::abs(hours));
        place.country = "";
        place.region = "";
    }
    if (!place.nearCity) {
        char name[48];
        std::snprintf(name, sizeof name, "%.2f,%.2f", lat, lon);
        place.name = name;
        if (nearest && best <= kZoneRadiusKm) place.region = "near " + nearest->name;
    }
    place.lat = lat;
    place.lon = lon;
    if (!place.nearCity) {
        place.skyLat = std::round(lat * 100.0) / 100.0;
        place.skyLon = std::round(lon * 100.0) / 100.0;
    }
    return place;
}

std::vector<const City*> PlaceDirectory::search(const std::string& text, std::size_t limit) {
    std::string needle = lower(text);
    std::vector<const City*> found;
    if (needle.empty()) return found;
    for (const City& city : kCities)
        if (found.size() < limit && lower(city.name).rfind(needle, 0) == 0) found.push_back(&city);
    for (const City& city : kCities) {
        if (found.size() >= limit) break;
        if (std::find(found.begin(), found.end(), &city) != found.end()) continue;
        if (lower(city.name).find(needle) != std::string::npos ||
            lower(city.region).find(needle) != std::string::npos ||
            lower(city.country).find(needle) != std::string::npos)
            found.push_back(&city);
    }
    return found;
}

std::string PlaceDirectory::offsetText(double hours) {
    char text[16];
    if (std::fabs(hours * 2 - std::round(hours * 2)) < 1e-9)
        std::snprintf(text, sizeof text, "%.1f", hours);
    else
        std::snprintf(text, sizeof text, "%.2f", hours);
    return text;
}

bool PlaceDirectory::parseCoordinates(const std::string& text, double& lat, double& lon) {
    auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](const std::string& part, double& into) {
        const char* begin = part.c_str();
        while (*begin == ' ') ++begin;
        char* end = nullptr;
        into = std::strtod(begin, &end);
        if (end == begin) return false;
        while (*end == ' ') ++end;
        return *end == '\0' && std::isfinite(into);
    };
    if (!number(text.substr(0, comma), lat) || !number(text.substr(comma + 1), lon)) return false;
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

}  // namespace devserver
