#include "tools/devserver/weather/WeatherstackService.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/devserver/CivilTime.h"
#include "tools/devserver/JsonText.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/astro/MoonCalculator.h"
#include "tools/devserver/astro/SunCalculator.h"
#include "tools/devserver/weather/ConditionCodes.h"
#include "tools/devserver/weather/WeatherModel.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// "06:31 AM", as the service writes times of day in its astro block.
std::string twelveHour(std::optional<double> hours) {
    if (!hours) return "No sunrise";
    std::string clock = CivilTime::formatClock(*hours);
    int h = std::stoi(clock.substr(0, 2));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%s %s", h % 12 == 0 ? 12 : h % 12, clock.substr(3).c_str(),
                  h < 12 ? "AM" : "PM");
    return text;
}

std::vector<std::string> splitPlaces(const std::string& query) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = query.find(';', start);
        parts.push_back(query.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Whether a place of a query is nothing but spaces and commas.
bool namesNothing(const std::string& place) {
    return place.find_first_not_of(" ,") == std::string::npos;
}

// Whole values go out as JSON integers, as the service writes them ("temperature": 21).
Json number(double value) {
    if (std::fabs(value) < 1e15 && value == std::floor(value)) return static_cast<long long>(value);
    return value;
}

// Visibility goes out in whole kilometres, as the service documents it (fog's half a kilometre
// as 1).
Json wholeKilometres(double kilometres) {
    return std::llround(kilometres);
}

bool readInt(const std::string& text, int& into) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), into);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

WeatherstackService::WeatherstackService(std::string accessKey) : accessKey_(std::move(accessKey)) {}

void WeatherstackService::registerRoutes(Router& router) {
    router.add("GET", "/current", [this](const Request& r) { return current(r); });
    router.add("GET", "/forecast", [this](const Request& r) { return forecast(r); });
    router.add("GET", "/autocomplete", [this](const Request& r) { return autocomplete(r); });
}

Response WeatherstackService::jsonReply(const Json& body) {
    return {200, "application/json; charset=utf-8", jsonText(body)};
}

WeatherstackService::Json WeatherstackService::errorJson(int code, const std::string& type,
                                                         const std::string& info) {
    return {{"success", false}, {"error", {{"code", code}, {"type", type}, {"info", info}}}};
}

Response WeatherstackService::error(int code, const std::string& type, const std::string& info) {
    return jsonReply(errorJson(code, type, info));
}

WeatherstackService::Json WeatherstackService::missingQueryJson() {
    return errorJson(601, "missing_query",
                     "Please specify a valid location identifier using the query parameter.");
}

std::optional<Response> WeatherstackService::checkKey(const Request& request) const {
    if (request.query.count("access_key") == 0 || request.queryValue("access_key").empty())
        return error(
            101, "missing_access_key",
            "You have not supplied an API Access Key. [Required format: access_key=YOUR_ACCESS_KEY]");
    if (request.queryValue("access_key") != accessKey_)
        return error(
            101, "invalid_access_key",
            "You have not supplied a valid API Access Key. [Technical Support: support@apilayer.com]");
    return std::nullopt;
}

std::optional<WeatherstackService::Place> WeatherstackService::placeOf(const std::string& query,
                                                                       long long now) {
    double lat = 0, lon = 0;
    if (PlaceDirectory::parseCoordinates(query, lat, lon)) {
        Place place{PlaceDirectory::resolve(lat, lon, now), {}};
        place.request = {{"type", "LatLon"},
                         {"query", "Lat " + coordinate(lat) + " and Lon " + coordinate(lon)},
                         {"language", "en"},
                         {"unit", "m"}};
        return place;
    }
    auto found = PlaceDirectory::search(query, 1);
    if (found.empty() && query.find(',') != std::string::npos)
        found = PlaceDirectory::search(query.substr(0, query.find(',')), 1);
    if (found.empty()) return std::nullopt;
    Place place{PlaceDirectory::fromCity(*found.front(), now), {}};
    place.request = {{"type", "City"},
                     {"query", found.front()->name + ", " + found.front()->country},
                     {"language", "en"},
                     {"unit", "m"}};
    return place;
}

Json WeatherstackService::locationJson(const ResolvedPlace& place, long long now) {
    long long localNow = now + std::llround(place.utcOffset * 3600.0);
    return {{"name", place.name},
            {"country", place.country},
            {"region", place.region},
            {"lat", coordinate(place.lat)},
            {"lon", coordinate(place.lon)},
            {"timezone_id", place.timezoneId},
            {"localtime", CivilTime::formatMinute(CivilTime::fromUnix(localNow))},
            {"localtime_epoch", now},
            {"utc_offset", PlaceDirectory::offsetText(place.utcOffset)}};
}

Json WeatherstackService::currentJson(const ResolvedPlace& place, long long now) {
    long long observed = now - ((now % 900) + 900) % 900;  // observations every quarter of an hour
    HourWeather h = WeatherModel::atPlace(place, observed);
    CivilDate utc = CivilTime::fromUnix(observed);
    char observation[16];
    std::snprintf(observation, sizeof observation, "%02d:%02d %s", utc.hour % 12 == 0 ? 12 : utc.hour % 12,
                  utc.minute, utc.hour < 12 ? "AM" : "PM");
    return {{"observation_time", observation},
            {"temperature", number(h.temperature)},
            {"weather_code", h.weatherCode},
            {"weather_descriptions", Json::array({ConditionCodes::description(h.weatherCode)})},
            {"wind_speed", number(h.windSpeed)},
            {"wind_degree", h.windDegree},
            {"wind_dir", h.windDir},
            {"pressure", number(h.pressure)},
            {"precip", number(h.precip)},
            {"humidity", h.humidity},
            {"cloudcover", h.cloudcover},
            {"feelslike", number(h.feelslike)},
            {"uv_index", h.uvIndex},
            {"visibility", wholeKilometres(h.visibility)},
            {"is_day", h.isDay ? "yes" : "no"}};
}

Json WeatherstackService::forecastJson(const ResolvedPlace& place, long long now, int days, bool hourly,
                                       int interval) {
    Json forecast = Json::object();
    CivilDate today = CivilTime::fromUnix(now + std::llround(place.utcOffset * 3600.0));
    long long firstDay = CivilTime::daysFromCivil(today.year, today.month, today.day);
    for (int i = 0; i < days; ++i) {
        CivilDate date = CivilTime::civilFromDays(firstDay + i);
        DayWeather d = WeatherModel::dayAtPlace(place, date.year, date.month, date.day);
        SunCalculator::Day sun =
            SunCalculator::day(date.year, date.month, date.day, place.lat, place.lon, place.utcOffset);
        MoonCalculator::Day moon =
            MoonCalculator::day(date.year, date.month, date.day, place.lat, place.lon, place.utcOffset);
        long long localNoon = CivilTime::toUnix(date.year, date.month, date.day) + 43200 -
                              std::llround(place.utcOffset * 3600.0);
        MoonCalculator::State moonState = MoonCalculator::state(localNoon, place.lat, place.lon);
        Json day = {{"date", CivilTime::formatDate(date)},
                    {"date_epoch", CivilTime::toUnix(date.year, date.month, date.day)},
                    {"astro",
                     {{"sunrise", twelveHour(sun.sunrise)},
                      {"sunset", twelveHour(sun.sunset)},
                      {"moonrise", moon.rise ? twelveHour(moon.rise) : "No moonrise"},
                      {"moonset", moon.set ? twelveHour(moon.set) : "No moonset"},
                      {"moon_phase", MoonCalculator::phaseName(moonState.phase)},
                      {"moon_illumination", static_cast<int>(std::lround(moonState.fraction * 100))}}},
                    {"mintemp", number(d.mintemp)},
                    {"maxtemp", number(d.maxtemp)},
                    {"avgtemp", number(d.avgtemp)},
                    {"totalsnow", number(d.totalsnow)},
                    {"sunhour", number(d.sunhour)},
                    {"uv_index", d.uvIndex}};
        if (hourly) {
            Json hours = Json::array();
            for (int hourOfDay = 0; hourOfDay < 24; hourOfDay += interval) {
                const HourWeather& h = d.hours[hourOfDay];
                hours.push_back(
                    {{"time", std::to_string(hourOfDay * 100)},
                     {"temperature", number(h.temperature)},
                     {"wind_speed", number(h.windSpeed)},
                     {"wind_degree", h.windDegree},
                     {"wind_dir", h.windDir},
                     {"weather_code", h.weatherCode},
                     {"weather_descriptions", Json::array({ConditionCodes::description(h.weatherCode)})},
                     {"precip", number(h.precip)},
                     {"humidity", h.humidity},
                     {"visibility", wholeKilometres(h.visibility)},
                     {"pressure", number(h.pressure)},
                     {"cloudcover", h.cloudcover},
                     {"heatindex", number(h.heatindex)},
                     {"dewpoint", number(h.dewpoint)},
                     {"windchill", number(h.windchill)},
                     {"windgust", number(h.windGust)},
                     {"feelslike", number(h.feelslike)},
                     {"chanceofrain", h.chanceofrain},
                     {"chanceofremdry", h.chanceofremdry},
                     {"chanceofwindy", h.chanceofwindy},
                     {"chanceofovercast", h.chanceofovercast},
                     {"chanceofsunshine", h.chanceofsunshine},
                     {"chanceoffrost", h.chanceoffrost},
                     {"chanceofhightemp", h.chanceofhightemp},
                     {"chanceoffog", h.chanceoffog},
                     {"chanceofsnow", h.chanceofsnow},
                     {"chanceofthunder", h.chanceofthunder},
                     {"uv_index", h.uvIndex}});
            }
            day["hourly"] = std::move(hours);
        }
        forecast[CivilTime::formatDate(date)] = std::move(day);
    }
    return forecast;
}

template <typename Reply>
Response WeatherstackService::perPlace(const Request& request, Reply reply) const {
    if (auto refused = checkKey(request)) return *refused;
    std::string query = request.queryValue("query");
    long long now = ServerClock::now();
    std::vector<std::string> parts = splitPlaces(query);
    Json replies = Json::array();
    for (const std::string& part : parts) {
        // A place that names nothing ("", or "," as a client sends a coordinate it has no
        // numbers for) is a missing query: the whole reply for one place, its slot of several.
        if (namesNothing(part)) {
            if (parts.size() == 1) return jsonReply(missingQueryJson());
            replies.push_back(missingQueryJson());
            continue;
        }
        auto place = placeOf(part, now);
        if (!place)
            return error(615, "request_failed",
                         "Your API request failed. Please try again or contact support.");
        Json one = {{"request", place->request}, {"location", locationJson(place->resolved, now)}};
        reply(one, *place, now);
        replies.push_back(std::move(one));
    }
    Json body = parts.size() == 1 ? replies.front() : replies;
    return jsonReply(body);
}

Response WeatherstackService::current(const Request& request) const {
    return perPlace(request, [](Json& one, const Place& place, long long now) {
        one["current"] = currentJson(place.resolved, now);
    });
}

Response WeatherstackService::forecast(const Request& request) const {
    int days = 7;
    if (request.query.count("forecast_days") && !readInt(request.queryValue("forecast_days"), days))
        days = -1;
    if (days < 1 || days > 14)
        return error(612, "invalid_forecast_days",
                     "The forecast_days parameter must be a number from 1 to 14.");
    bool hourly = request.queryValue("hourly", "0") == "1";
    int interval = 3;
    readInt(request.queryValue("interval", "3"), interval);
    if (interval != 1 && interval != 3 && interval != 6 && interval != 12 && interval != 24) interval = 3;
    return perPlace(request, [&](Json& one, const Place& place, long long now) {
        one["current"] = currentJson(place.resolved, now);
        one["forecast"] = forecastJson(place.resolved, now, days, hourly, interval);
    });
}

Response WeatherstackService::autocomplete(const Request& request) const {
    if (auto refused = checkKey(request)) return *refused;
    std::string query = request.queryValue("query");
    if (query.empty()) return jsonReply(missingQueryJson());
    long long now = ServerClock::now();
    Json results = Json::array();
    for (const City* city : PlaceDirectory::search(query, 10)) {
        results.push_back({{"name", city->name},
                           {"country", city->country},
                           {"region", city->region},
                           {"lat", coordinate(city->lat)},
                           {"lon", coordinate(city->lon)},
                           {"timezone_id", city->timezoneId},
                           {"utc_offset", PlaceDirectory::offsetText(PlaceDirectory::offsetAt(*city, now))}});
    }
    Json body = {{"request", {{"query", query}, {"results", results.size()}}}, {"results", results}};
    return jsonReply(body);
}

}  // namespace devserver
