#include "tools/devserver/tiles/TileService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/devserver/JsonText.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/tiles/BaseMapRenderer.h"
#include "tools/devserver/tiles/TileAddress.h"
#include "tools/devserver/tiles/WeatherLayerRenderer.h"

namespace devserver {
namespace {

using Json = nlohmann::ordered_json;

Response json(int status, const Json& body) {
    return {status, "application/json; charset=utf-8", jsonText(body)};
}

Response notFound(const std::string& message) {
    return json(404, {{"cod", "404"}, {"message", message}});
}

}  // namespace

TileService::TileService(std::string appid, std::vector<std::string> mapTokens)
    : appid_(std::move(appid)), mapTokens_(std::move(mapTokens)) {}

void TileService::registerRoutes(Router& router) {
    router.addPrefix("GET", "/map/", [this](const Request& r) { return weatherTile(r); });
    router.addPrefix("GET", "/styles/", [this](const Request& r) { return style(r); });
}

bool TileService::isStyle(const std::string& name) {
    return name == "light-v10" || name == "dark-v10";
}

Response TileService::weatherTile(const Request& request) const {
    const std::string prefix = "/map/";
    std::string rest = request.path.substr(prefix.size());
    auto slash = rest.find('/');
    if (slash == std::string::npos) return notFound("Internal error: unknown tile path");
    auto layer = WeatherLayerRenderer::layerNamed(rest.substr(0, slash));
    if (!layer) return notFound("Internal error: unknown layer " + rest.substr(0, slash));
    if (request.queryValue("appid") != appid_)
        return json(401,
                    {{"cod", 401},
                     {"message",
                      "Invalid API key. Please see https://openweathermap.org/faq#error401 for more info."}});
    auto tile = TileAddress::parse(rest.substr(slash + 1));
    if (!tile) return json(400, {{"cod", "400"}, {"message", "Invalid tile coordinates"}});
    Response reply{200, "image/png", WeatherLayerRenderer::png(*layer, *tile, ServerClock::now())};
    reply.headers.emplace_back("Cache-Control", "max-age=600");
    return reply;
}

Response TileService::style(const Request& request) const {
    const std::string prefix = "/styles/";
    std::string rest = request.path.substr(prefix.size());
    auto slash = rest.find('/');
    std::string name = rest.substr(0, slash);
    if (!isStyle(name) || slash == std::string::npos) return notFound("No such style: " + name);
    std::string what = rest.substr(slash + 1);
    bool dark = name == "dark-v10";
    if (what == "style.json") {
        const std::string token = request.queryValue("access_token");
        if (std::find(mapTokens_.begin(), mapTokens_.end(), token) == mapTokens_.end())
            return json(401, {{"message", token.empty() ? "Not Authorized - No Token"
                                                        : "Not Authorized - Invalid Token"}});
        auto host = request.headers.find("Host");
        std::string origin =
            "http://" + (host != request.headers.end() ? host->second : std::string("127.0.0.1"));
        Json body = {
            {"version", 8},
            {"name", dark ? "Stratovane dark" : "Stratovane light"},
            {"sources",
             {{"basemap",
               {{"type", "raster"},
                {"tiles", Json::array({origin + "/styles/" + name + "/tiles/{z}/{x}/{y}.png"})},
                {"tileSize", 256},
                {"minzoom", 0},
                {"maxzoom", 22}}}}},
            {"layers", Json::array({{{"id", "background"},
                                     {"type", "background"},
                                     {"paint", {{"background-color", dark ? "#1d2835" : "#aad3df"}}}},
                                    {{"id", "basemap"}, {"type", "raster"}, {"source", "basemap"}}})}};
        return json(200, body);
    }
    const std::string tiles = "tiles/";
    if (what.rfind(tiles, 0) == 0) {
        auto tile = TileAddress::parse(what.substr(tiles.size()));
        if (!tile) return json(400, {{"cod", "400"}, {"message", "Invalid tile coordinates"}});
        Response reply{200, "image/png", BaseMapRenderer::png(*tile, dark)};
        reply.headers.emplace_back("Cache-Control", "max-age=86400");
        return reply;
    }
    return notFound("No such style resource: " + what);
}

}  // namespace devserver
