// Weatherstack's "current", "forecast" and "autocomplete" as the devserver
// answers them over real HTTP: the reply shapes the app's records decode,
// several places in one request, wrong keys and a fault in one field.
#include <gtest/gtest.h>

#include <set>

#include "JsonShape.h"
#include "support/DevserverFixture.h"

namespace {

using devserver_test::expectShape;
using devserver_test::Json;
using devserver_test::Kind;
using devserver_test::parse;
using testing_support::DevserverFixture;

const std::string kKey = "access_key=devserver-weatherstack-key";

const std::set<int> kKnownCodes = {113, 116, 119, 122, 143, 176, 179, 182, 185, 200, 227, 230,
                                   248, 260, 263, 266, 281, 284, 293, 296, 299, 302, 305, 308,
                                   311, 314, 317, 320, 323, 326, 329, 332, 335, 338, 350, 353,
                                   356, 359, 362, 365, 368, 371, 374, 377, 386, 389, 392, 395};

class WeatherstackServiceTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        server_ = new DevserverFixture({{}, {"--now", "2024-01-15T09:20:00Z"}});
        server_->SetUp();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

  protected:
    void SetUp() override { ASSERT_TRUE(server_->reset()); }
    static Json getJson(const std::string& target) {
        auto reply = server_->get(target);
        EXPECT_EQ(reply.error, "") << target;
        EXPECT_EQ(reply.status, 200) << target;
        Json json = parse(reply.body);
        EXPECT_FALSE(json.is_discarded()) << target << ": " << reply.body.substr(0, 200);
        return json;
    }
    static void expectResponseShape(const Json& reply, const std::string& where) {
        expectShape(reply, {{"current", Kind::Object}, {"location", Kind::Object}}, where);
        expectShape(reply["current"],
                    {{"feelslike", Kind::Number},
                     {"humidity", Kind::Number},
                     {"is_day", Kind::String},
                     {"precip", Kind::Number},
                     {"pressure", Kind::Number},
                     {"temperature", Kind::Number},
                     {"uv_index", Kind::Number},
                     {"visibility", Kind::Number},
                     {"weather_code", Kind::Number},
                     {"wind_degree", Kind::Number},
                     {"wind_dir", Kind::String},
                     {"wind_speed", Kind::Number}},
                    where + ".current");
        expectShape(reply["location"],
                    {{"localtime", Kind::String},
                     {"timezone_id", Kind::String},
                     {"utc_offset", Kind::String},
                     {"lat", Kind::String},
                     {"lon", Kind::String}},
                    where + ".location");
        if (reply["current"]["is_day"].is_string()) {
            std::string isDay = reply["current"]["is_day"];
            EXPECT_TRUE(isDay == "yes" || isDay == "no") << isDay;
        }
        if (reply["current"]["weather_code"].is_number_integer()) {
            EXPECT_TRUE(kKnownCodes.count(reply["current"]["weather_code"].get<int>())) << where;
        }
    }

    static DevserverFixture* server_;
};

DevserverFixture* WeatherstackServiceTest::server_ = nullptr;

TEST_F(WeatherstackServiceTest, CurrentForOnePlaceIsOneObject) {
    Json reply = getJson("current?" + kKey + "&query=45.46,9.19");
    expectResponseShape(reply, "reply");
    EXPECT_EQ(reply["location"]["timezone_id"], "Europe/Rome");
    EXPECT_EQ(reply["location"]["utc_offset"], "1.0");  // January: no daylight saving
    EXPECT_EQ(reply["location"]["localtime"], "2024-01-15 10:20");
    EXPECT_EQ(reply["location"]["lat"], "45.460");
}

TEST_F(WeatherstackServiceTest, SeveralPlacesComeBackAsAnArrayInPlaceOrder) {
    Json reply = getJson("current?" + kKey + "&query=45.46,9.19;40.71,-74.01;-33.87,151.21");
    ASSERT_TRUE(reply.is_array());
    ASSERT_EQ(reply.size(), 3u);
    const char* zones[] = {"Europe/Rome", "America/New_York", "Australia/Sydney"};
    const char* offsets[] = {"1.0", "-5.0", "11.0"};  // Sydney keeps summer time in January
    for (std::size_t i = 0; i < 3; ++i) {
        expectResponseShape(reply[i], "reply[" + std::to_string(i) + "]");
        EXPECT_EQ(reply[i]["location"]["timezone_id"], zones[i]);
        EXPECT_EQ(reply[i]["location"]["utc_offset"], offsets[i]);
    }
}

TEST_F(WeatherstackServiceTest, ForecastDaysAreKeyedByDateWithHourlyLists) {
    Json reply = getJson("forecast?" + kKey + "&query=45.46,9.19&forecast_days=3&hourly=1&interval=1");
    expectResponseShape(reply, "reply");
    ASSERT_TRUE(reply["forecast"].is_object());
    ASSERT_EQ(reply["forecast"].size(), 3u);
    std::set<long long> epochs;
    for (auto& [key, day] : reply["forecast"].items()) {
        expectShape(day,
                    {{"avgtemp", Kind::Number},
                     {"date", Kind::String},
                     {"date_epoch", Kind::Integer},
                     {"hourly", Kind::Array},
                     {"maxtemp", Kind::Number},
                     {"mintemp", Kind::Number},
                     {"sunhour", Kind::Number},
                     {"totalsnow", Kind::Number},
                     {"uv_index", Kind::Integer}},
                    "day " + key);
        EXPECT_EQ(day["date"], key);
        EXPECT_LE(day["mintemp"].get<double>(), day["avgtemp"].get<double>());
        EXPECT_LE(day["avgtemp"].get<double>(), day["maxtemp"].get<double>());
        epochs.insert(day["date_epoch"].get<long long>());
        ASSERT_EQ(day["hourly"].size(), 24u);
        for (std::size_t h = 0; h < 24; ++h) {
            const Json& hour = day["hourly"][h];
            std::string where = key + " hour " + std::to_string(h);
            expectShape(hour,
                        {{"chanceoffog", Kind::Integer},
                         {"chanceoffrost", Kind::Integer},
                         {"chanceofhightemp", Kind::Integer},
                         {"chanceofovercast", Kind::Integer},
                         {"chanceofrain", Kind::Integer},
                         {"chanceofremdry", Kind::Integer},
                         {"chanceofsnow", Kind::Integer},
                         {"chanceofsunshine", Kind::Integer},
                         {"chanceofthunder", Kind::Integer},
                         {"chanceofwindy", Kind::Integer},
                         {"cloudcover", Kind::Integer},
                         {"dewpoint", Kind::Number},
                         {"feelslike", Kind::Number},
                         {"heatindex", Kind::Number},
                         {"humidity", Kind::Integer},
                         {"precip", Kind::Number},
                         {"pressure", Kind::Number},
                         {"temperature", Kind::Number},
                         {"time", Kind::String},
                         {"uv_index", Kind::Integer},
                         {"visibility", Kind::Number},
                         {"weather_code", Kind::Integer},
                         {"wind_degree", Kind::Integer},
                         {"wind_dir", Kind::String},
                         {"wind_speed", Kind::Number},
                         {"windchill", Kind::Number},
                         {"windgust", Kind::Number}},
                        where);
            EXPECT_EQ(hour["time"], std::to_string(h * 100)) << where;
            EXPECT_TRUE(kKnownCodes.count(hour["weather_code"].get<int>())) << where;
            for (const char* chance : {"chanceofrain", "humidity", "cloudcover", "chanceofsnow"}) {
                EXPECT_GE(hour[chance].get<int>(), 0) << where << " " << chance;
                EXPECT_LE(hour[chance].get<int>(), 100) << where << " " << chance;
            }
        }
    }
    ASSERT_EQ(epochs.size(), 3u);
    EXPECT_EQ(*epochs.begin(), 1705276800);  // 2024-01-15 00:00 UTC, the place's today
    EXPECT_EQ(*epochs.rbegin() - *epochs.begin(), 2 * 86400);
}

TEST_F(WeatherstackServiceTest, ForecastIntervalAndHourlyFlagShapeTheHours) {
    Json threeHourly = getJson("forecast?" + kKey + "&query=51.5,-0.12&forecast_days=1&hourly=1&interval=3");
    for (auto& [key, day] : threeHourly["forecast"].items()) {
        ASSERT_EQ(day["hourly"].size(), 8u);
        EXPECT_EQ(day["hourly"][1]["time"], "300");
    }
    Json noHours = getJson("forecast?" + kKey + "&query=51.5,-0.12&forecast_days=2");
    ASSERT_EQ(noHours["forecast"].size(), 2u);
    for (auto& [key, day] : noHours["forecast"].items()) EXPECT_FALSE(day.contains("hourly"));
}

TEST_F(WeatherstackServiceTest, MultiPlaceForecastKeepsPlaceOrder) {
    Json reply =
        getJson("forecast?" + kKey + "&query=64.15,-21.94;1.35,103.82&forecast_days=2&hourly=1&interval=1");
    ASSERT_TRUE(reply.is_array());
    ASSERT_EQ(reply.size(), 2u);
    EXPECT_EQ(reply[0]["location"]["timezone_id"], "Atlantic/Reykjavik");
    EXPECT_EQ(reply[1]["location"]["timezone_id"], "Asia/Singapore");
    // Reykjavik in January is colder than Singapore.
    double reykjavik = reply[0]["forecast"].begin().value()["maxtemp"];
    double singapore = reply[1]["forecast"].begin().value()["mintemp"];
    EXPECT_LT(reykjavik, singapore);
}

TEST_F(WeatherstackServiceTest, RepliesAreDeterministic) {
    std::string target = "forecast?" + kKey + "&query=48.86,2.35&forecast_days=2&hourly=1&interval=1";
    EXPECT_EQ(server_->get(target).body, server_->get(target).body);
}

TEST_F(WeatherstackServiceTest, WrongOrMissingKeyGivesTheServiceErrorObject) {
    struct Case {
        std::string target;
        int code;
        const char* type;
    };
    const Case cases[] = {
        {"current?access_key=wrong&query=45.46,9.19", 101, "invalid_access_key"},
        {"forecast?access_key=wrong&query=45.46,9.19&forecast_days=3", 101, "invalid_access_key"},
        {"autocomplete?access_key=wrong&query=Rome", 101, "invalid_access_key"},
        {"current?query=45.46,9.19", 101, "missing_access_key"},
        {"current?" + kKey, 601, "missing_query"},
        {"current?" + kKey + "&query=,", 601, "missing_query"},
        {"forecast?" + kKey + "&query=,&forecast_days=3", 601, "missing_query"},
        {"current?" + kKey + "&query=Atlantis%20Under%20The%20Sea", 615, "request_failed"},
        {"forecast?" + kKey + "&query=45.46,9.19&forecast_days=0", 612, "invalid_forecast_days"},
    };
    for (const Case& c : cases) {
        Json reply = getJson(c.target);
        EXPECT_EQ(reply["success"], false) << c.target;
        EXPECT_EQ(reply["error"]["code"], c.code) << c.target;
        EXPECT_EQ(reply["error"]["type"], c.type) << c.target;
        EXPECT_TRUE(reply["error"]["info"].is_string()) << c.target;
        EXPECT_FALSE(reply.contains("current")) << c.target;
    }
}

// A place of several that names nothing (a coordinate sent without its numbers) gets the
// missing query's error in its slot, and the other places their weather, as the service
// answers them.
TEST_F(WeatherstackServiceTest, AnEmptyPlaceOfSeveralGetsTheMissingQueryErrorInItsSlot) {
    for (const std::string& target :
         {"current?" + kKey + "&query=,;41.9,12.5", "forecast?" + kKey + "&query=,;41.9,12.5&forecast_days=3",
          "current?" + kKey + "&query=41.9,12.5;;48.86,2.35"}) {
        SCOPED_TRACE(target);
        Json reply = getJson(target);
        ASSERT_TRUE(reply.is_array());
        const std::size_t empty = target.find(";;") != std::string::npos ? 1 : 0;
        ASSERT_EQ(reply.size(), empty == 0 ? 2u : 3u);
        for (std::size_t i = 0; i < reply.size(); ++i) {
            if (i == empty) {
                EXPECT_EQ(reply[i]["success"], false);
                EXPECT_EQ(reply[i]["error"]["code"], 601);
                EXPECT_EQ(reply[i]["error"]["type"], "missing_query");
                EXPECT_FALSE(reply[i].contains("current"));
            } else {
                expectResponseShape(reply[i], "reply[" + std::to_string(i) + "]");
            }
        }
        EXPECT_EQ(reply[empty == 0 ? 1 : 0]["location"]["timezone_id"], "Europe/Rome");
    }
}

TEST_F(WeatherstackServiceTest, QueryByCityName) {
    Json reply = getJson("current?" + kKey + "&query=Tokyo");
    expectResponseShape(reply, "reply");
    EXPECT_EQ(reply["location"]["timezone_id"], "Asia/Tokyo");
    EXPECT_EQ(reply["location"]["utc_offset"], "9.0");
}

TEST_F(WeatherstackServiceTest, AutocompleteListsMatchingCities) {
    Json reply = getJson("autocomplete?" + kKey + "&query=new%20y");
    expectShape(reply, {{"request", Kind::Object}, {"results", Kind::Array}}, "reply");
    EXPECT_EQ(reply["request"]["query"], "new y");
    ASSERT_GE(reply["results"].size(), 1u);
    EXPECT_EQ(reply["request"]["results"], reply["results"].size());
    const Json& first = reply["results"][0];
    expectShape(first,
                {{"country", Kind::String},
                 {"lat", Kind::String},
                 {"lon", Kind::String},
                 {"name", Kind::String},
                 {"region", Kind::String},
                 {"timezone_id", Kind::String},
                 {"utc_offset", Kind::String}},
                "results[0]");
    EXPECT_EQ(first["name"], "New York");
    EXPECT_EQ(first["utc_offset"], "-5.0");
}

TEST_F(WeatherstackServiceTest, AutocompleteKeepsEncodedSeparatorsInsideTheQuery) {
    Json reply = getJson("autocomplete?" + kKey + "&query=Rome%26x%3Dy");
    EXPECT_EQ(reply["request"]["query"], "Rome&x=y");
    EXPECT_TRUE(reply["results"].is_array());
    EXPECT_EQ(reply["results"].size(), 0u);
}

TEST_F(WeatherstackServiceTest, WrongTypeFaultChangesOneField) {
    testing_support::DevserverFault fault;
    fault.path = "/current";
    fault.wrongTypeField = "humidity";
    ASSERT_TRUE(server_->setFault(fault));
    Json reply = getJson("current?" + kKey + "&query=45.46,9.19");
    EXPECT_TRUE(reply["current"]["humidity"].is_string()) << reply["current"].dump();
    EXPECT_TRUE(reply["current"]["pressure"].is_number());
    fault.wrongTypeField = "lat";
    ASSERT_TRUE(server_->setFault(fault));
    reply = getJson("current?" + kKey + "&query=45.46,9.19");
    EXPECT_TRUE(reply["location"]["lat"].is_number()) << reply["location"].dump();
}

TEST_F(WeatherstackServiceTest, RequestLogMasksTheAccessKey) {
    server_->get("current?" + kKey + "&query=45.46,9.19");
    std::string log = server_->requestLog();
    EXPECT_EQ(log.find("devserver-weatherstack-key"), std::string::npos);
    EXPECT_NE(log.find("GET /current query: access_key=*** query=45.46,9.19 -> 200"), std::string::npos)
        << log;
}

// Visibility is a whole number of kilometres in every reply, fog's included.
TEST_F(WeatherstackServiceTest, VisibilityIsWholeKilometres) {
    int checked = 0;
    for (const char* query : {"45.4642,9.19", "51.5,-0.12", "60.17,24.94", "-33.9,18.4", "35.7,139.7"}) {
        Json reply = getJson(std::string("forecast?") + kKey + "&query=" + query +
                             "&forecast_days=7&hourly=1&interval=1");
        EXPECT_TRUE(reply["current"]["visibility"].is_number_integer()) << query;
        for (auto& [date, day] : reply["forecast"].items())
            for (auto& hour : day["hourly"]) {
                EXPECT_TRUE(hour["visibility"].is_number_integer()) << query << " " << date;
                ++checked;
            }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
