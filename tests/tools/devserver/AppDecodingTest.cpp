// The devserver's weather and sun-and-moon replies for places all over the
// globe, decoded by the app's own strict reply decoders: one value of a wrong
// JSON type anywhere would make a whole reply decode to nothing.
#include <gtest/gtest.h>

#include "support/DevserverFixture.h"
#include "weather/WeatherReplies.h"

namespace {

using testing_support::DevserverFixture;

// Cities, open oceans, both poles and both sides of the date line.
const char* const kPlaces[] = {"45.46,9.19",   "69.65,18.96",   "-33.87,151.21", "1.35,103.82",
                               "64.15,-21.94", "-77.85,166.67", "0,-150",        "89.9,0",
                               "-89.9,0",      "10,179.99",     "-10,-179.99",   "27.72,85.32"};

class AppDecodingTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        // The night Europe moves its clocks forward.
        server_ = new DevserverFixture({{}, {"--now", "2024-03-31T00:30:00Z"}});
        server_->SetUp();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

  protected:
    static std::string body(const std::string& target) {
        auto reply = server_->get(target);
        EXPECT_EQ(reply.status, 200) << target;
        return reply.body;
    }
    static std::string allPlaces() {
        std::string q;
        for (const char* place : kPlaces) q += (q.empty() ? "" : ";") + std::string(place);
        return q;
    }

    static DevserverFixture* server_;
};

DevserverFixture* AppDecodingTest::server_ = nullptr;

const std::string kWeatherstack = "access_key=devserver-weatherstack-key";

TEST_F(AppDecodingTest, CurrentConditionsDecodeForEveryPlace) {
    for (const char* place : kPlaces) {
        auto one = WeatherReplies::currentArr(body("current?" + kWeatherstack + "&query=" + place));
        ASSERT_TRUE(one) << place;
        EXPECT_TRUE(one->current[0].temperature) << place;
        EXPECT_TRUE(one->location[0].utc_offset) << place;
    }
    auto all = WeatherReplies::currentArrMulti(body("current?" + kWeatherstack + "&query=" + allPlaces()));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->current.size(), std::size(kPlaces));
    EXPECT_EQ(all->location.size(), std::size(kPlaces));
}

TEST_F(AppDecodingTest, FourteenDayHourlyForecastsDecodeForEveryPlace) {
    auto all = WeatherReplies::forecastArrMulti(body("forecast?" + kWeatherstack + "&query=" + allPlaces() +
                                                     "&forecast_days=14&hourly=1&interval=1"));
    ASSERT_TRUE(all);
    ASSERT_EQ(all->forecast.size(), std::size(kPlaces));
    for (std::size_t i = 0; i < all->forecast.size(); ++i) {
        std::vector<ForecastDay> days = WeatherReplies::sortedDays(all->forecast[i].days);
        ASSERT_EQ(days.size(), 14u) << kPlaces[i];
        for (const ForecastDay& day : days) {
            ASSERT_TRUE(day.hourly) << kPlaces[i];
            EXPECT_EQ(day.hourly->size(), 24u) << kPlaces[i];
        }
        EXPECT_EQ(*days.back().date_epoch - *days.front().date_epoch, 13 * 86400) << kPlaces[i];
    }
}

TEST_F(AppDecodingTest, AirQualityDecodesSingleAndBulk) {
    const std::string key = "key=devserver-weatherapi-key";
    std::string locations;
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        auto single = WeatherReplies::weatherApiCurrent(
            body("v1/current.json?" + key + "&q=" + kPlaces[i] + "&aqi=yes"));
        ASSERT_TRUE(single) << kPlaces[i];
        locations += std::string(i ? ",\n" : "") + "    {\"q\": \"" + kPlaces[i] + "\", \"custom_id\": \"" +
                     std::to_string(i + 1) + "\"}";
    }
    auto reply =
        server_->post("v1/current.json?" + key + "&q=bulk&aqi=yes",
                      "{\n  \"locations\": [\n" + locations + "\n  ]\n}", "application/json; charset=utf-8");
    auto bulk = WeatherReplies::weatherApiCurrentBulk(reply.body, std::size(kPlaces));
    ASSERT_TRUE(bulk) << reply.body.substr(0, 300);
    ASSERT_EQ(bulk->current.size(), std::size(kPlaces));
    for (std::size_t i = 0; i < bulk->current.size(); ++i) {
        ASSERT_TRUE(bulk->current[i]) << kPlaces[i];
        EXPECT_TRUE(bulk->current[i]->air_quality.us_epa_index) << kPlaces[i];
    }
}

TEST_F(AppDecodingTest, SunAndMoonDecodeForEveryPlace) {
    std::string dates;
    for (std::size_t i = 0; i < std::size(kPlaces); ++i)
        dates += std::string(i ? "," : "") + "2024-03-31%2002:30";
    auto astro = WeatherReplies::astro(body("api/1_6/astro/index.php?date=" + dates + "&q=" + allPlaces() +
                                            "&length=" + std::to_string(std::size(kPlaces))));
    ASSERT_TRUE(astro);
    EXPECT_EQ(astro->size(), std::size(kPlaces));
    for (const char* place : kPlaces) {
        auto days = WeatherReplies::astroDays(
            body(std::string("api/1_6/astro/days.php?date=2024-03-31%2008:05&q=") + place + "&days=10"));
        ASSERT_TRUE(days) << place;
        EXPECT_EQ(days->size(), 10u) << place;
    }
}

TEST_F(AppDecodingTest, PlaceSearchDecodes) {
    for (const char* text : {"a", "rome", "new%20york", "zzzz"}) {
        auto found = WeatherReplies::searchLocation(body("autocomplete?" + kWeatherstack + "&query=" + text));
        ASSERT_TRUE(found) << text;
    }
    auto rome = WeatherReplies::searchLocation(body("autocomplete?" + kWeatherstack + "&query=rome"));
    ASSERT_EQ(rome->results.size(), 1u);
    EXPECT_EQ(rome->results[0].timezone_id, "Europe/Rome");
}

TEST_F(AppDecodingTest, ServiceErrorObjectsDecodeToNothing) {
    EXPECT_FALSE(WeatherReplies::currentArr(body("current?access_key=wrong&query=45.46,9.19")));
    EXPECT_FALSE(
        WeatherReplies::forecastArr(body("forecast?access_key=wrong&query=45.46,9.19&forecast_days=3")));
    EXPECT_FALSE(WeatherReplies::searchLocation(body("autocomplete?access_key=wrong&query=rome")));
    auto wrongKey = server_->get("v1/current.json?key=wrong&q=45.46,9.19&aqi=yes");
    EXPECT_FALSE(WeatherReplies::weatherApiCurrent(wrongKey.body));
}

}  // namespace
