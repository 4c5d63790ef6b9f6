#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/devserver/Router.h"
#include "tools/devserver/weather/PlaceDirectory.h"

namespace devserver {

// Weatherstack's "current", "forecast" and "autocomplete" (GET, key in
// access_key). `query` is "lat,lon" or a city name; several places joined by
// ";" are answered as a JSON array in place order. Errors come as the
// service's {"success": false, "error": {code, type, info}} with status 200;
// a place of several that names nothing gets the missing query's error in its
// slot of the array.
class WeatherstackService {
  public:
    explicit WeatherstackService(std::string accessKey);
    void registerRoutes(Router& router);

    Response current(const Request& request) const;
    Response forecast(const Request& request) const;
    Response autocomplete(const Request& request) const;

  private:
    using Json = nlohmann::ordered_json;
    struct Place {
        ResolvedPlace resolved;
        Json request;
    };

    std::optional<Response> checkKey(const Request& request) const;
    static std::optional<Place> placeOf(const std::string& query, long long now);
    // Status 200 with `body`, as the service answers everything.
    static Response jsonReply(const Json& body);
    static Json errorJson(int code, const std::string& type, const std::string& info);
    static Response error(int code, const std::string& type, const std::string& info);
    // Code 601: no place to answer for.
    static Json missingQueryJson();
    static Json locationJson(const ResolvedPlace& place, long long now);
    static Json currentJson(const ResolvedPlace& place, long long now);
    static Json forecastJson(const ResolvedPlace& place, long long now, int days, bool hourly, int interval);
    // Runs `reply` for each ";"-separated place; one place gives an object, several an array.
    template <typename Reply>
    Response perPlace(const Request& request, Reply reply) const;

    std::string accessKey_;
};

}  // namespace devserver
