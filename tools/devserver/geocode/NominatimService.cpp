#include "tools/devserver/geocode/NominatimService.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/weather/PlaceDirectory.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kCityRadiusKm = 60;

std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
}

Response badRequest(const std::string& message) {
    Json body = {{"error", {{"code", 400}, {"message", message}}}};
    return {400, "application/json; charset=utf-8", jsonText(body)};
}

}  // namespace

void NominatimService::registerRoutes(Router& router) {
    router.add("GET", "/reverse", [](const Request& r) { return reverse(r); });
}

Response NominatimService::reverse(const Request& request) {
    auto lat = number(request.queryValue("lat"));
    auto lon = number(request.queryValue("lon"));
    if (!lat) return badRequest("Parameter 'lat' not a number.");
    if (!lon) return badRequest("Parameter 'lon' not a number.");
    const City* nearest = nullptr;
    double best = kCityRadiusKm;
    if (std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180) {
        for (const City& city : PlaceDirectory::cities()) {
            double km = PlaceDirectory::distanceKm(*lat, *lon, city.lat, city.lon);
            if (km <= best) {
                best = km;
                nearest = &city;
            }
        }
    }
    if (!nearest)
        return {200, "application/json; charset=utf-8", jsonText(Json{{"error", "Unable to geocode"}})};

    Json address = {{"city", nearest->name}, {"state", nearest->region}, {"country", nearest->country}};
    Json body = {
        {"place_id", 100000 + static_cast<long long>(nearest - PlaceDirectory::cities().data())},
        {"licence", "Synthetic data of stratovane-devserver"},
        {"osm_type", "relation"},
        {"osm_id", 1000 + static_cast<long long>(nearest - PlaceDirectory::cities().data())},
        {"lat", coordinate(nearest->lat)},
        {"lon", coordinate(nearest->lon)},
        {"display_name", nearest->name + ", " + nearest->region + ", " + nearest->country},
        {"address", address},
        {"boundingbox",
         {coordinate(nearest->lat - 0.2), coordinate(nearest->lat + 0.2), coordinate(nearest->lon - 0.3),
          coordinate(nearest->lon + 0.3)}},
    };
    return {200, "application/json; charset=utf-8", jsonText(body)};
}

}  // namespace devserver
