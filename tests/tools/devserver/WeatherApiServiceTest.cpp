// WeatherAPI's "v1/current.json" with air quality, single and bulk, over
// real HTTP: the shapes the app's air-quality records decode, the echoed
// custom ids and the service's wrong-key answers.
#include <gtest/gtest.h>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::expectShape;
using devserver_test::Json;
using devserver_test::Kind;
using devserver_test::parse;
using testing_support::DevserverSuite;

const std::string kKey = "key=devserver-weatherapi-key";

class WeatherApiServiceTest : public DevserverSuite {
  protected:
    void SetUp() override { ASSERT_TRUE(devserver().reset()); }

    static void expectPlaceShape(const Json& place, const std::string& where) {
        expectShape(place, {{"location", Kind::Object}, {"current", Kind::Object}}, where);
        expectShape(place["location"],
                    {{"name", Kind::String},
                     {"region", Kind::String},
                     {"country", Kind::String},
                     {"lat", Kind::Number},
                     {"lon", Kind::Number},
                     {"tz_id", Kind::String},
                     {"localtime_epoch", Kind::Integer},
                     {"localtime", Kind::String}},
                    where + ".location");
        const Json& air = place["current"]["air_quality"];
        expectShape(air,
                    {{"co", Kind::Number},
                     {"no2", Kind::Number},
                     {"o3", Kind::Number},
                     {"so2", Kind::Number},
                     {"pm2_5", Kind::Number},
                     {"pm10", Kind::Number},
                     {"us-epa-index", Kind::Integer},
                     {"gb-defra-index", Kind::Integer}},
                    where + ".current.air_quality");
        if (air.is_object() && air["us-epa-index"].is_number_integer()) {
            EXPECT_GE(air["us-epa-index"].get<int>(), 1);
            EXPECT_LE(air["us-epa-index"].get<int>(), 6);
            EXPECT_GE(air["gb-defra-index"].get<int>(), 1);
            EXPECT_LE(air["gb-defra-index"].get<int>(), 10);
            for (const char* value : {"co", "no2", "o3", "so2", "pm2_5", "pm10"})
                EXPECT_GE(air[value].get<double>(), 0.0) << value;
        }
    }
};

TEST_F(WeatherApiServiceTest, SinglePlaceWithAirQuality) {
    auto reply = devserver().get("v1/current.json?" + kKey + "&q=45.46,9.19&aqi=yes");
    ASSERT_EQ(reply.status, 200);
    Json place = parse(reply.body);
    expectPlaceShape(place, "reply");
    EXPECT_EQ(place["location"]["tz_id"], "Europe/Rome");
    EXPECT_NEAR(place["location"]["lat"].get<double>(), 45.46, 1e-9);
    int code = place["current"]["condition"]["code"];
    EXPECT_GE(code, 1000);
    EXPECT_LE(code, 1282);
}

TEST_F(WeatherApiServiceTest, WithoutAqiThereIsNoAirQuality) {
    Json place = parse(devserver().get("v1/current.json?" + kKey + "&q=45.46,9.19&aqi=no").body);
    ASSERT_TRUE(place["current"].is_object());
    EXPECT_FALSE(place["current"].contains("air_quality"));
}

TEST_F(WeatherApiServiceTest, BulkEchoesCustomIdsAndQueriesInRequestOrder) {
    const std::string body = R"({
  "locations" : [
    {"q" : "45.46,9.19", "custom_id" : "1"},
    {"custom_id" : "2", "q" : "40.71,-74.01"},
    {"q" : "35.69,139.69", "custom_id" : "3"}
  ]
})";
    auto reply = devserver().post("v1/current.json?" + kKey + "&q=bulk&aqi=yes", body,
                                  "application/json; charset=utf-8");
    ASSERT_EQ(reply.status, 200) << reply.body;
    Json json = parse(reply.body);
    expectShape(json, {{"bulk", Kind::Array}}, "reply");
    ASSERT_EQ(json["bulk"].size(), 3u);
    const char* ids[] = {"1", "2", "3"};
    const char* queries[] = {"45.46,9.19", "40.71,-74.01", "35.69,139.69"};
    const char* zones[] = {"Europe/Rome", "America/New_York", "Asia/Tokyo"};
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& query = json["bulk"][i]["query"];
        std::string where = "bulk[" + std::to_string(i) + "].query";
        expectShape(query, {{"custom_id", Kind::String}, {"q", Kind::String}}, where);
        EXPECT_EQ(query["custom_id"], ids[i]);
        EXPECT_EQ(query["q"], queries[i]);
        expectPlaceShape(query, where);
        EXPECT_EQ(query["location"]["tz_id"], zones[i]);
    }
}

TEST_F(WeatherApiServiceTest, BulkEntryWithoutCustomIdHasNone) {
    auto reply = devserver().post("v1/current.json?" + kKey + "&q=bulk&aqi=yes",
                                  R"({"locations": [{"q": "51.5,-0.12"}]})", "application/json");
    Json json = parse(reply.body);
    ASSERT_EQ(json["bulk"].size(), 1u);
    EXPECT_FALSE(json["bulk"][0]["query"].contains("custom_id"));
    expectPlaceShape(json["bulk"][0]["query"], "bulk[0].query");
}

TEST_F(WeatherApiServiceTest, EmptyBulkGivesAnEmptyList) {
    Json json = parse(
        devserver()
            .post("v1/current.json?" + kKey + "&q=bulk&aqi=yes", R"({"locations": []})", "application/json")
            .body);
    ASSERT_TRUE(json["bulk"].is_array());
    EXPECT_TRUE(json["bulk"].empty());
}

TEST_F(WeatherApiServiceTest, ErrorsComeWithTheServiceStatusAndCode) {
    struct Case {
        std::string method, target, body;
        long status;
        int code;
    };
    const Case cases[] = {
        {"GET", "v1/current.json?key=wrong&q=45.46,9.19&aqi=yes", "", 401, 2006},
        {"GET", "v1/current.json?q=45.46,9.19&aqi=yes", "", 401, 1002},
        {"POST", "v1/current.json?key=wrong&q=bulk&aqi=yes", R"({"locations": []})", 401, 2006},
        {"GET", "v1/current.json?" + kKey + "&aqi=yes", "", 400, 1003},
        {"GET", "v1/current.json?" + kKey + "&q=Nowhere%20At%20All&aqi=yes", "", 400, 1006},
        {"POST", "v1/current.json?" + kKey + "&q=bulk&aqi=yes", "not json", 400, 9000},
        {"POST", "v1/current.json?" + kKey + "&q=bulk&aqi=yes", R"({"places": []})", 400, 9000},
    };
    for (const Case& c : cases) {
        auto reply = c.method == "GET" ? devserver().get(c.target)
                                       : devserver().post(c.target, c.body, "application/json");
        EXPECT_EQ(reply.status, c.status) << c.target;
        Json json = parse(reply.body);
        EXPECT_EQ(json["error"]["code"], c.code) << c.target << " " << reply.body;
        EXPECT_TRUE(json["error"]["message"].is_string()) << c.target;
    }
    EXPECT_EQ(parse(devserver().get("v1/current.json?key=wrong&q=1,2").body)["error"]["message"],
              "API key is invalid.");
}

TEST_F(WeatherApiServiceTest, KeysAreMaskedInTheLog) {
    devserver().get("v1/current.json?" + kKey + "&q=45.46,9.19&aqi=yes");
    std::string log = devserver().requestLog();
    EXPECT_EQ(log.find("devserver-weatherapi-key"), std::string::npos);
    EXPECT_NE(log.find("GET /v1/current.json query: aqi=yes key=*** q=45.46,9.19 -> 200"), std::string::npos)
        << log;
}

}  // namespace
