#include "tools/devserver/weather/WeatherApiService.h"

#include <cmath>
#include <cstdio>

#include "tools/devserver/CivilTime.h"
#include "tools/devserver/JsonText.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/weather/ConditionCodes.h"
#include "tools/devserver/weather/PlaceDirectory.h"
#include "tools/devserver/weather/WeatherModel.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxBulkLocations = 50;

double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}
double round1(double v) {
    return std::round(v * 10.0) / 10.0;
}

}  // namespace

WeatherApiService::WeatherApiService(std::string key) : key_(std::move(key)) {}

void WeatherApiService::registerRoutes(Router& router) {
    router.add("GET", "/v1/current.json", [this](const Request& r) { return single(r); });
    router.add("POST", "/v1/current.json", [this](const Request& r) { return bulk(r); });
}

Response WeatherApiService::error(int status, int code, const std::string& message) {
    Json body = {{"error", {{"code", code}, {"message", message}}}};
    return {status, "application/json; charset=utf-8", jsonText(body)};
}

std::optional<Response> WeatherApiService::checkKey(const Request& request) const {
    if (request.queryValue("key").empty()) return error(401, 1002, "API key is invalid or not provided.");
    if (request.queryValue("key") != key_) return error(401, 2006, "API key is invalid.");
    return std::nullopt;
}

std::optional<WeatherApiService::Json> WeatherApiService::placeReply(const std::string& q, bool airQuality,
                                                                     long long now) {
    double lat = 0, lon = 0;
    ResolvedPlace place;
    if (PlaceDirectory::parseCoordinates(q, lat, lon)) {
        place = PlaceDirectory::resolve(lat, lon, now);
    } else {
        auto found = PlaceDirectory::search(q.substr(0, q.find(',')), 1);
        if (found.empty()) return std::nullopt;
        place = PlaceDirectory::fromCity(*found.front(), now);
    }
    CivilDate local = CivilTime::fromUnix(now + std::llround(place.utcOffset * 3600.0));
    char localtime[24];
    std::snprintf(localtime, sizeof localtime, "%04d-%02d-%02d %d:%02d", local.year, local.month, local.day,
                  local.hour, local.minute);
    Json location = {{"name", place.name},       {"region", place.region},   {"country", place.country},
                     {"lat", round2(place.lat)}, {"lon", round2(place.lon)}, {"tz_id", place.timezoneId},
                     {"localtime_epoch", now},   {"localtime", localtime}};

    long long updated = now - ((now % 900) + 900) % 900;
    HourWeather h = WeatherModel::atPlace(place, updated);
    CivilDate updatedLocal = CivilTime::fromUnix(updated + std::llround(place.utcOffset * 3600.0));
    int code = h.weatherCode + 887;
    Json current = {
        {"last_updated_epoch", updated},
        {"last_updated", CivilTime::formatMinute(updatedLocal)},
        {"temp_c", h.temperature},
        {"temp_f", round1(h.temperature * 9.0 / 5.0 + 32.0)},
        {"is_day", h.isDay ? 1 : 0},
        {"condition",
         {{"text", ConditionCodes::description(h.weatherCode)},
          {"icon", std::string("/weather/64x64/") + (h.isDay ? "day/" : "night/") +
                       std::to_string(h.weatherCode) + ".png"},
          {"code", code}}},
        {"wind_mph", round1(h.windSpeed / 1.609344)},
        {"wind_kph", h.windSpeed},
        {"wind_degree", h.windDegree},
        {"wind_dir", h.windDir},
        {"pressure_mb", h.pressure},
        {"pressure_in", round2(h.pressure * 0.0295300)},
        {"precip_mm", h.precip},
        {"precip_in", round2(h.precip / 25.4)},
        {"humidity", h.humidity},
        {"cloud", h.cloudcover},
        {"feelslike_c", h.feelslike},
        {"feelslike_f", round1(h.feelslike * 9.0 / 5.0 + 32.0)},
        {"vis_km", h.visibility},
        {"vis_miles", std::round(h.visibility / 1.609344)},
        {"uv", h.uvIndex},
        {"gust_mph", round1(h.windGust / 1.609344)},
        {"gust_kph", h.windGust},
    };
    if (airQuality) {
        AirQuality a = WeatherModel::air(place.lat, place.lon, updated);
        current["air_quality"] = {{"co", a.co},
                                  {"no2", a.no2},
                                  {"o3", a.o3},
                                  {"so2", a.so2},
                                  {"pm2_5", a.pm2_5},
                                  {"pm10", a.pm10},
                                  {"us-epa-index", a.usEpaIndex},
                                  {"gb-defra-index", a.gbDefraIndex}};
    }
    return Json{{"location", std::move(location)}, {"current", std::move(current)}};
}

Response WeatherApiService::single(const Request& request) const {
    if (auto refused = checkKey(request)) return *refused;
    std::string q = request.queryValue("q");
    if (q.empty()) return error(400, 1003, "Parameter q is missing.");
    if (q == "bulk") return error(400, 1005, "API request url is invalid.");
    auto reply = placeReply(q, request.queryValue("aqi") == "yes", ServerClock::now());
    if (!reply) return error(400, 1006, "No matching location found.");
    return {200, "application/json; charset=utf-8", jsonText(*reply)};
}

Response WeatherApiService::bulk(const Request& request) const {
    if (auto refused = checkKey(request)) return *refused;
    if (request.queryValue("q") != "bulk") return single(request);
    Json body = Json::parse(request.body, nullptr, false);
    auto locations = body.is_object() ? body.find("locations") : body.end();
    if (!body.is_object() || locations == body.end() || !locations->is_array())
        return error(
            400, 9000,
            "Json body passed in bulk request is invalid. Please make sure it is valid json with utf-8 "
            "encoding.");
    if (locations->size() > kMaxBulkLocations)
        return error(400, 9001,
                     "Json body contains too many locations for bulk request. Please keep it below 50 in a "
                     "single request.");
    bool airQuality = request.queryValue("aqi") == "yes";
    long long now = ServerClock::now();
    Json entries = Json::array();
    for (const Json& wanted : *locations) {
        Json query = Json::object();
        std::string q;
        if (wanted.is_object()) {
            if (auto id = wanted.find("custom_id"); id != wanted.end()) query["custom_id"] = *id;
            if (auto it = wanted.find("q"); it != wanted.end() && it->is_string()) q = it->get<std::string>();
        }
        query["q"] = q;
        auto reply = q.empty() ? std::nullopt : placeReply(q, airQuality, now);
        if (reply) {
            query["location"] = (*reply)["location"];
            query["current"] = (*reply)["current"];
        } else {
            query["error"] = {{"code", 1006}, {"message", "No matching location found."}};
        }
        entries.push_back({{"query", std::move(query)}});
    }
    Json reply = {{"bulk", std::move(entries)}};
    return {200, "application/json; charset=utf-8", jsonText(reply)};
}

}  // namespace devserver
