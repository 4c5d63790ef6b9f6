// The devserver's weather services stand in for two providers reading one sky: for a place and
// an hour, Weatherstack's current conditions, its forecast's current conditions and the
// forecast's entry for that hour, and WeatherAPI's current conditions (single and bulk) all
// name the same condition, temperature and wind, whichever text of the place the app sends.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::Json;
using devserver_test::parse;
using testing_support::DevserverFixture;

// What a user compares between two screens.
struct Weather {
    int code = 0;  // Weatherstack's numbering
    std::string condition;
    double temperature = 0, wind = 0;
    friend bool operator==(const Weather&, const Weather&) = default;
};

std::ostream& operator<<(std::ostream& out, const Weather& w) {
    return out << w.code << " " << w.condition << " " << w.temperature << "C " << w.wind << "km/h";
}

Json getJson(const DevserverFixture& server, const std::string& target) {
    auto reply = server.get(target);
    EXPECT_EQ(reply.status, 200) << target;
    return parse(reply.body);
}

Weather weatherstack(const Json& current) {
    return {current["weather_code"].get<int>(), current["weather_descriptions"][0].get<std::string>(),
            current["temperature"].get<double>(), current["wind_speed"].get<double>()};
}

Weather weatherApi(const Json& current) {
    return {current["condition"]["code"].get<int>() - 887, current["condition"]["text"].get<std::string>(),
            current["temp_c"].get<double>(), current["wind_kph"].get<double>()};
}

// Every reply of both services about `query` at the server's moment, labelled.
std::vector<std::pair<std::string, Weather>> everyReply(const DevserverFixture& server,
                                                        const std::string& query) {
    std::vector<std::pair<std::string, Weather>> replies;
    const Json current = getJson(server, "current?access_key=devserver-weatherstack-key&query=" + query);
    replies.emplace_back("weatherstack current", weatherstack(current["current"]));
    const Json forecast = getJson(server, "forecast?access_key=devserver-weatherstack-key&query=" + query +
                                              "&forecast_days=1&hourly=1&interval=1");
    replies.emplace_back("weatherstack forecast current", weatherstack(forecast["current"]));
    const std::string localtime = forecast["location"]["localtime"].get<std::string>();  // "yyyy-MM-dd HH:mm"
    const Json& hour =
        forecast["forecast"][localtime.substr(0, 10)]["hourly"][std::stoi(localtime.substr(11, 2))];
    replies.emplace_back("weatherstack forecast hour " + localtime.substr(11, 2), weatherstack(hour));
    const Json single = getJson(server, "v1/current.json?key=devserver-weatherapi-key&aqi=yes&q=" + query);
    replies.emplace_back("weatherapi current", weatherApi(single["current"]));
    const auto bulk =
        server.post("v1/current.json?key=devserver-weatherapi-key&q=bulk&aqi=yes",
                    R"({"locations": [{"q": ")" + query + R"(", "custom_id": "1"}]})", "application/json");
    replies.emplace_back("weatherapi bulk", weatherApi(parse(bulk.body)["bulk"][0]["query"]["current"]));
    return replies;
}

}  // namespace

TEST(WeatherModelTest, BothServicesReadOneWeatherForAPlaceAndHour) {
    struct Place {
        const char* what;
        std::vector<std::string> queries;  // texts of the same place
    };
    const Place places[] = {
        // The position source's text, the layout's and the city's own coordinates.
        {"Milan", {"45.4642,9.19", "45.46,9.19", "45.464,9.190"}},
        {"New Delhi, half an hour off the UTC hours", {"28.6139,77.2090", "28.61,77.21"}},
        {"the open Atlantic, near no city", {"30.0,-40.0", "30.001,-40.002"}},
    };
    // Moments early and late in their hours, where the quarter-hour observations used to part.
    for (const char* now :
         {"2026-12-27T08:05:00Z", "2026-12-27T08:50:00Z", "2026-12-27T14:50:00Z", "2024-07-03T17:40:00Z"}) {
        DevserverFixture server({{}, {"--now", now}});
        ASSERT_TRUE(server.start());
        for (const Place& place : places) {
            std::optional<Weather> first;
            for (const std::string& query : place.queries) {
                for (const auto& [service, weather] : everyReply(server, query)) {
                    SCOPED_TRACE(std::string(now) + ", " + place.what + " as " + query + ": " + service);
                    if (!first) first = weather;
                    EXPECT_EQ(weather, *first);
                }
            }
        }
    }
}
