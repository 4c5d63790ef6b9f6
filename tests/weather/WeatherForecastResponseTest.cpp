/*
 * Checks how a forecast reply turns into days and hours. The helpers nest, with oneHour calling
 * oneDay and oneDay calling reply, so a case supplies the innermost JSON it is about while the
 * current and location parts stay fixed. The forecast arrives as an object with one member per day
 * and comes out as a list. Missing members of a day or an hour are accepted, while a value of the
 * wrong type makes the whole decode yield nothing. The last tests cover lists of replies and rows
 * built by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/WeatherForecastResponse.h"

using platform::json::decode;

namespace {

// The forecast text is inserted as it is, so a case can also pass null or [] where an object
// belongs.
std::string reply(const std::string& forecast) {
    return R"({"current": {"temperature": 20}, "forecast": )" + forecast +
           R"(, "location": {"lat": "45.46"}})";
}
std::string oneDay(const std::string& day) {
    return reply(R"({"2026-12-21": )" + day + "}");
}
// hour is pasted between the array brackets, so it may hold several elements: {"time": "0"}, null
// gives an array of two.
std::string oneHour(const std::string& hour) {
    return oneDay(R"({"date": "2026-12-21", "hourly": [)" + hour + "]}");
}

}  // namespace

TEST(WeatherForecastResponseTest, DecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const WeatherForecastResponse&)> check;  // empty: the reply must fail
    };
    // The date_epoch of 9223372036854775808 is 2^63, one more than a signed 64-bit integer can
    // hold. For whole-number fields the value counts and not the spelling: 85.0 passes as 85,
    // while 85.5 is refused.
    const std::vector<Case> cases = {
        {"empty forecast gives no days", reply("{}"),
         [](const WeatherForecastResponse& r) {
             EXPECT_TRUE(r.forecast.days.empty());
             EXPECT_EQ(r.current.temperature, 20.0);
             EXPECT_EQ(r.location.lat, "45.46");
         }},
        {"each day keeps its own date whatever the member name",
         reply(R"({"2026-12-22": {"date": "2026-12-22", "date_epoch": 1798502400},
                   "not a date": {"date": "2026-12-21", "date_epoch": 1798416000}})"),
         [](const WeatherForecastResponse& r) {
             ASSERT_EQ(r.forecast.days.size(), 2u);
             std::vector<std::string> dates;
             // Dereferenced without a check, so both days must carry a date, as they do in this
             // body.
             for (const auto& d : r.forecast.days) dates.push_back(*d.date);
             // Sorted first, so the test does not depend on the order in which the members come
             // out of the JSON object.
             std::sort(dates.begin(), dates.end());
             EXPECT_EQ(dates, (std::vector<std::string>{"2026-12-21", "2026-12-22"}));
         }},
        {"day fields", oneDay(R"({"avgtemp": 4, "date_epoch": 1798416000, "maxtemp": 7.5, "mintemp": -1,
                                 "sunhour": 6.1, "totalsnow": 0, "uv_index": 1, "astro": {"sunrise": "07:59 AM"}})"),
         [](const WeatherForecastResponse& r) {
             const auto& d = r.forecast.days.at(0);
             EXPECT_EQ(d.avgtemp, 4.0);
             EXPECT_EQ(d.date_epoch, 1798416000);
             EXPECT_EQ(d.maxtemp, 7.5);
             EXPECT_EQ(d.mintemp, -1.0);
             EXPECT_EQ(d.uv_index, 1);
             // The date is not filled in from the member name 2026-12-21 that oneDay writes.
             EXPECT_FALSE(d.date);
             EXPECT_FALSE(d.hourly);
         }},
        {"a day without date_epoch decodes", oneDay(R"({"date": "2026-12-21"})"),
         [](const WeatherForecastResponse& r) { EXPECT_FALSE(r.forecast.days.at(0).date_epoch); }},
        {"hourly null stays absent", oneDay(R"({"hourly": null})"),
         [](const WeatherForecastResponse& r) { EXPECT_FALSE(r.forecast.days.at(0).hourly); }},
        {"hourly empty gives an empty list", oneDay(R"({"hourly": []})"),
         [](const WeatherForecastResponse& r) {
             // A present but empty list must be told apart from null or a missing member, which
             // leave hourly without a value. The ASSERT also guards the arrow below.
             ASSERT_TRUE(r.forecast.days.at(0).hourly);
             EXPECT_TRUE(r.forecast.days.at(0).hourly->empty());
         }},
        {"hour fields keep their order and types",
         oneHour(R"({"time": "0", "chanceofrain": 85, "temperature": 21, "humidity": 81, "weather_code": 113,
                    "wind_degree": 200.0, "wind_dir": "SSW", "uv_index": 0, "windgust": 12.5},
                   {"time": "100", "chanceofrain": 0})"),
         [](const WeatherForecastResponse& r) {
             const auto& hours = *r.forecast.days.at(0).hourly;
             ASSERT_EQ(hours.size(), 2u);
             EXPECT_EQ(hours[0].time, "0");
             EXPECT_EQ(hours[0].chanceofrain, 85);
             EXPECT_EQ(hours[0].temperature, 21.0);
             EXPECT_EQ(hours[0].humidity, 81);
             EXPECT_EQ(hours[0].weather_code, 113);
             EXPECT_EQ(hours[0].wind_degree, 200);  // a whole number written with a fraction
             EXPECT_EQ(hours[0].windgust, 12.5);
             EXPECT_EQ(hours[1].time, "100");
             EXPECT_FALSE(hours[1].temperature);
         }},
        {"chance written 85.0 counts as a whole number", oneHour(R"({"chanceofrain": 85.0})"),
         [](const WeatherForecastResponse& r) {
             EXPECT_EQ(r.forecast.days.at(0).hourly->at(0).chanceofrain, 85);
         }},
        {"chance with a fraction fails", oneHour(R"({"chanceofrain": 85.5})"), nullptr},
        {"chance as text fails", oneHour(R"({"chanceofrain": "85"})"), nullptr},
        {"hourly humidity with a fraction fails", oneHour(R"({"humidity": 81.5})"), nullptr},
        {"hour time as a number fails", oneHour(R"({"time": 300})"), nullptr},
        {"a null hour fails", oneHour(R"({"time": "0"}, null)"), nullptr},
        {"hourly as an object fails", oneDay(R"({"hourly": {}})"), nullptr},
        {"date_epoch with a fraction fails", oneDay(R"({"date_epoch": 1.5})"), nullptr},
        {"date_epoch beyond 64 bits fails", oneDay(R"({"date_epoch": 9223372036854775808})"), nullptr},
        {"a null day fails", reply(R"({"2026-12-21": null})"), nullptr},
        {"a day as text fails", reply(R"({"2026-12-21": "sunny"})"), nullptr},
        {"a day as an array fails", reply(R"({"2026-12-21": []})"), nullptr},
        {"forecast missing fails", R"({"current": {}, "location": {}})", nullptr},
        {"forecast null fails", reply("null"), nullptr},
        {"forecast as an array fails", reply("[]"), nullptr},
        {"bad current fails", R"({"current": {"is_day": true}, "forecast": {}, "location": {}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode<WeatherForecastResponse>(c.body);
        if (c.check) {
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}

TEST(WeatherForecastResponseTest, OneBadDayFailsTheWholeList) {
    EXPECT_TRUE(decode<std::vector<WeatherForecastResponse>>("[" + reply("{}") + "," + oneHour("{}") + "]"));
    // One fraction in one hour of the second reply refuses the list as a whole, the good first
    // reply included. WeatherReplies::forecastArrMulti is expected to be more lenient and to leave
    // just the failing slot empty.
    EXPECT_FALSE(decode<std::vector<WeatherForecastResponse>>("[" + reply("{}") + "," +
                                                              oneHour(R"({"chanceofsnow": 0.5})") + "]"));
}

TEST(WeatherForecastResponseTest, PlaceholderRowsKeepTheirValues) {
    // The values are matched to the fields by position, so a change to the order or number of
    // fields in Hourly has to be followed here.
    Hourly hour{0, 0,   0,   0,   0,  0, 0,   0, 0, 0,  0,   0.0, 0.0, 0.0,
                0, 0.0, 0.0, 0.0, "", 0, 0.0, 0, 0, "", 0.0, 0.0, 0.0};
    ForecastDay day{0.0, "", 0, std::vector<Hourly>{hour}, 0.0, 0.0, 0.0, 0.0, 0};
    // Empty text and 0 are held values here, not absent ones.
    EXPECT_EQ(day.date, "");
    EXPECT_EQ(day.date_epoch, 0);
    ASSERT_EQ(day.hourly->size(), 1u);
    EXPECT_EQ(day.hourly->at(0).time, "");
    EXPECT_EQ(day.hourly->at(0).windgust, 0.0);
    EXPECT_EQ(day.hourly->at(0).chanceoffog, 0);

    auto empty = ForecastDay::empty();
    // For an optional field the condition asks whether it holds a value, not which one: a held 0
    // or "" would make it true.
    EXPECT_FALSE(empty.avgtemp || empty.date || empty.date_epoch || empty.hourly || empty.maxtemp ||
                 empty.mintemp || empty.sunhour || empty.totalsnow || empty.uv_index);
}
