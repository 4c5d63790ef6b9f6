#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/devserver/Router.h"

namespace devserver {

// WeatherAPI's "v1/current.json": GET with key, q ("lat,lon" or a city name)
// and aqi=yes for one place; POST with q=bulk and a JSON body
// {"locations": [{"q": "lat,lon", "custom_id": "1"}, ...]} for several, which
// answers {"bulk": [{"query": {custom_id, q, location, current}}, ...]}.
// A wrong key gets HTTP 401 with {"error": {"code": 2006, "message": ...}}.
class WeatherApiService {
  public:
    explicit WeatherApiService(std::string key);
    void registerRoutes(Router& router);

    Response single(const Request& request) const;
    Response bulk(const Request& request) const;

  private:
    using Json = nlohmann::ordered_json;
    std::optional<Response> checkKey(const Request& request) const;
    static Response error(int status, int code, const std::string& message);
    // {"location": ..., "current": ...} of one place, or nothing when q names no place.
    static std::optional<Json> placeReply(const std::string& q, bool airQuality, long long now);

    std::string key_;
};

}  // namespace devserver
