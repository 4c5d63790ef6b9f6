#include "tools/devserver/InformationPageService.h"

#include <utility>

namespace devserver {

void InformationPageService::registerRoutes(Router& router) {
    const std::pair<const char*, std::pair<const char*, const char*>> pages[] = {
        {"/updates", {"Updates", "What is new in Stratovane: the widgets show the place you pick."}},
        {"/roadmap", {"Roadmap", "Coming next: hourly charts for every instrument."}},
        {"/sites/weatherstack/", {"Weatherstack", "Real-time and historical weather data."}},
        {"/sites/openweathermap/", {"OpenWeatherMap", "Weather maps and forecasts."}},
        {"/sites/weatherapi/", {"WeatherAPI", "Weather and air-quality data."}},
        {"/support/en-us/HT207122",
         {"Add widgets on iPhone", "Touch and hold the home screen, then tap Add."}},
        {"/support/en-us/HT211328",
         {"Add widgets on iPad", "Touch and hold the home screen, then tap Edit."}},
    };
    for (const auto& [path, content] : pages) {
        std::string body = page(content.first, content.second);
        router.add("GET", path, [body](const Request&) {
            return Response{200, "text/html; charset=utf-8", body};
        });
    }
    router.addPrefix("GET", "/legal/privacy-policy/", [](const Request&) {
        return Response{
            200, "text/html; charset=utf-8",
            page("Privacy policy", "Stratovane keeps your places and settings on your account only.")};
    });
    router.addPrefix("GET", "/legal/terms-and-conditions/", [](const Request&) {
        return Response{200, "text/html; charset=utf-8",
                        page("Terms and conditions", "Weather data is given as it is, without warranty.")};
    });
}

std::string InformationPageService::page(const std::string& title, const std::string& text) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           title +
           "</title>\n<style>\n  body { margin: 0; padding: 24px 20px; font-family: \"Inter\", sans-serif;"
           " background: #f2f2f7; color: #1c1c1e; }\n  h1 { margin: 0 0 8px; font-size: 24px; }\n"
           "  p { margin: 0; font-size: 16px; line-height: 1.4; color: #3a3a3c; "
           "}\n</style>\n</head>\n<body>\n<h1>" +
           title + "</h1>\n<p>" + text + "</p>\n</body>\n</html>\n";
}

}  // namespace devserver
