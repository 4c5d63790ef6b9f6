#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Daylight-saving rules of the built-in cities.
enum class DaylightRule { None, Europe, NorthAmerica, AustraliaSouth, NewZealand };

struct City {
    std::string name, region, country;
    double lat = 0, lon = 0;
    std::string timezoneId;
    double standardOffset = 0;  // hours east of UTC outside daylight saving
    DaylightRule rule = DaylightRule::None;
};

// A coordinate as the weather services resolve it: the nearest built-in city
// names it and gives its time zone; far from every city the zone follows the
// longitude (Etc/GMT±N, N = longitude / 15 rounded).
struct ResolvedPlace {
    std::string name, region, country;
    double lat = 0, lon = 0;
    std::string timezoneId;
    double utcOffset = 0;  // hours, at the moment asked for
    bool nearCity = false;
    // Where the services read the place's weather: the city a coordinate lies near, else the
    // coordinate to two decimals, so that the texts of one place ("45.4642,9.19", "45.46,9.19",
    // "Milan") share one sky.
    double skyLat = 0, skyLon = 0;
};

// The built-in list of real cities: search by name, nearest city, time zones.
class PlaceDirectory {
  public:
    static const std::vector<City>& cities();
    static ResolvedPlace resolve(double lat, double lon, long long unixSeconds);
    static ResolvedPlace fromCity(const City& city, long long unixSeconds);
    // Cities whose name starts with the text first, then those whose name,
    // region or country contains it; case does not matter; at most `limit`.
    static std::vector<const City*> search(const std::string& text, std::size_t limit);
    static double offsetAt(const City& city, long long unixSeconds);
    static double distanceKm(double lat1, double lon1, double lat2, double lon2);
    // "1.0", "-4.0", "5.5", "5.75"
    static std::string offsetText(double hours);
    // "45.46,9.19" -> (45.46, 9.19); also with blanks; false for anything else or out of range
    static bool parseCoordinates(const std::string& text, double& lat, double& lon);
};

}  // namespace devserver
