#include "tools/devserver/astro/AstroService.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/astro/MoonCalculator.h"
#include "tools/devserver/astro/SunCalculator.h"
#include "tools/devserver/weather/PlaceDirectory.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxDays = 60;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string decimal(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string clock(std::optional<double> hours) {
    return hours ? CivilTime::formatClock(*hours) : "-1";
}

Response failure(int status, const std::string& message) {
    Json body = {{"response", 0}, {"error", message}};
    return {status, "application/json; charset=utf-8", jsonText(body)};
}

// The place's offset from UTC at a local date: looked up once at the date as
// if it were UTC, then again at the instant that offset gives.
double offsetAt(double lat, double lon, const CivilDate& local) {
    long long guess = CivilTime::toUnix(local);
    double offset = PlaceDirectory::resolve(lat, lon, guess).utcOffset;
    return PlaceDirectory::resolve(lat, lon, guess - std::llround(offset * 3600)).utcOffset;
}

}  // namespace

void AstroService::registerRoutes(Router& router) {
    router.add("GET", "/api/1_6/astro/index.php", [this](const Request& r) { return index(r); });
    router.add("GET", "/api/1_6/astro/days.php", [this](const Request& r) { return days(r); });
}

Json AstroService::astro(double lat, double lon, const CivilDate& local) {
    double offset = offsetAt(lat, lon, local);
    long long instant = CivilTime::toUnix(local) - std::llround(offset * 3600.0);
    SunCalculator::Day sun = SunCalculator::day(local.year, local.month, local.day, lat, lon, offset);
    SunCalculator::Position sunNow = SunCalculator::position(instant, lat, lon);
    MoonCalculator::Day moon = MoonCalculator::day(local.year, local.month, local.day, lat, lon, offset);
    MoonCalculator::State moonNow = MoonCalculator::state(instant, lat, lon);
    const double deg = 180.0 / kPi;
    return {
        {"sunrise", clock(sun.sunrise)},
        {"sunriseEnd", clock(sun.sunriseEnd)},
        {"goldenHourEnd", clock(sun.goldenHourEnd)},
        {"solarNoon", clock(sun.solarNoon)},
        {"goldenHour", clock(sun.goldenHour)},
        {"sunsetStart", clock(sun.sunsetStart)},
        {"sunset", clock(sun.sunset)},
        {"dusk", clock(sun.dusk)},
        {"nauticalDusk", clock(sun.nauticalDusk)},
        {"night", clock(sun.night)},
        {"nadir", clock(sun.nadir)},
        {"nightEnd", clock(sun.nightEnd)},
        {"nauticalDawn", clock(sun.nauticalDawn)},
        {"dawn", clock(sun.dawn)},
        {"altitude_rad", decimal(sunNow.altitude, 6)},
        {"altitude_deg", decimal(sunNow.altitude * deg, 4)},
        {"azimuth_rad", decimal(sunNow.azimuth, 6)},
        {"azimuth_deg", decimal(sunNow.azimuth * deg, 4)},
        {"moon_altitude_rad", decimal(moonNow.altitude, 6)},
        {"moon_altitude_deg", decimal(moonNow.altitude * deg, 4)},
        {"moon_azimuth_rad", decimal(moonNow.azimuth, 6)},
        {"moon_azimuth_deg", decimal(moonNow.azimuth * deg, 4)},
        {"moon_distance", decimal(moonNow.distanceKm, 1)},
        {"moon_fraction", decimal(moonNow.fraction * 100.0, 1)},
        {"moon_phase", decimal(moonNow.phase, 4)},
        {"moon_angle_rad", decimal(moonNow.angle, 6)},
        {"moon_angle_deg", decimal(moonNow.angle * deg, 4)},
        {"moon_rise", clock(moon.rise)},
        {"moon_set", clock(moon.set)},
        {"always_up", moon.alwaysUp ? 1 : 0},
        {"always_down", moon.alwaysDown ? 1 : 0},
        {"moon_phase_name", MoonCalculator::phaseName(moonNow.phase)},
    };
}

Response AstroService::index(const Request& request) const {
    std::string q = request.queryValue("q");
    if (q.empty()) return failure(400, "q must hold lat,lon pairs joined by ;");
    std::vector<std::string> places = split(q, ';');
    std::vector<std::string> dates = split(request.queryValue("date"), ',');
    Json reply = Json::array();
    for (std::size_t i = 0; i < places.size(); ++i) {
        double lat = 0, lon = 0;
        if (!PlaceDirectory::parseCoordinates(places[i], lat, lon))
            return failure(400, "place " + std::to_string(i + 1) + " is not lat,lon: " + places[i]);
        // A place without a date of its own takes the last one given, or the place's own now.
        const std::string& dateText = i < dates.size() ? dates[i] : dates.back();
        CivilDate local;
        if (dateText.empty()) {
            long long now = ServerClock::now();
            local = CivilTime::fromUnix(
                now + std::llround(PlaceDirectory::resolve(lat, lon, now).utcOffset * 3600));
        } else if (!CivilTime::parse(dateText, local)) {
            return failure(400, "date " + std::to_string(i + 1) + " is not yyyy-MM-dd HH:mm: " + dateText);
        }
        reply.push_back({{"astro", astro(lat, lon, local)}});
    }
    return {200, "application/json; charset=utf-8", jsonText(reply)};
}

Response AstroService::days(const Request& request) const {
    double lat = 0, lon = 0;
    if (!PlaceDirectory::parseCoordinates(request.queryValue("q"), lat, lon))
        return failure(400, "q must be one lat,lon pair");
    CivilDate start;
    std::string dateText = request.queryValue("date");
    if (dateText.empty()) {
        long long now = ServerClock::now();
        start =
            CivilTime::fromUnix(now + std::llround(PlaceDirectory::resolve(lat, lon, now).utcOffset * 3600));
    } else if (!CivilTime::parse(dateText, start)) {
        return failure(400, "date is not yyyy-MM-dd HH:mm: " + dateText);
    }
    int count = 10;
    std::string daysText = request.queryValue("days", "10");
    auto [end, ec] = std::from_chars(daysText.data(), daysText.data() + daysText.size(), count);
    if (ec != std::errc() || end != daysText.data() + daysText.size() || count < 0 || count > kMaxDays)
        return failure(400, "days must be a number from 0 to " + std::to_string(kMaxDays));

    Json reply = Json::array();
    long long firstDay = CivilTime::daysFromCivil(start.year, start.month, start.day);
    for (int i = 0; i < count; ++i) {
        CivilDate day = CivilTime::civilFromDays(firstDay + i);
        day.hour = start.hour;
        day.minute = start.minute;
        day.second = start.second;
        Json entry = {{"date", CivilTime::formatSeconds(day)}};
        Json events = astro(lat, lon, day);
        for (auto& [key, value] : events.items()) entry[key] = value;
        reply.push_back(std::move(entry));
    }
    return {200, "application/json; charset=utf-8", jsonText(reply)};
}

}  // namespace devserver
