/*
 * Feeds hand-written JSON bodies to decode and checks which ones become a WeatherResponse and what
 * the fields then hold. The first test is a table whose rows each pair a body with a check, where
 * a missing check means that decoding must fail. The second decodes arrays and shows that one bad
 * element loses the whole list. The third pins down the all-absent Current that the first row of
 * the table compares against.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/WeatherResponse.h"

using platform::json::decode;

namespace {

// Both arguments are pasted in as raw JSON, not quoted, so a case can replace a whole part with
// another kind of value. For example, reply("[]") gives a body whose current is an array and whose
// location is still an empty object.
std::string reply(const std::string& current, const std::string& location = "{}") {
    return R"({"request": {"type": "LatLon"}, "current": )" + current + R"(, "location": )" + location + "}";
}

}  // namespace

TEST(WeatherResponseTest, DecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const WeatherResponse&)> check;  // empty: the reply must fail
    };
    const std::vector<Case> cases = {
        {"empty parts give every field absent", reply("{}"),
         [](const WeatherResponse& r) {
             // Compares with the same empty() value that EmptyCurrentHasEveryFieldAbsent takes
             // apart field by field below.
             EXPECT_EQ(r.current, Current::empty());
             EXPECT_EQ(r.location, Location{});
         }},
        {"whole number stored as a real", reply(R"({"humidity": 81})"),
         [](const WeatherResponse& r) { EXPECT_EQ(r.current.humidity, 81.0); }},
        {"fraction kept", reply(R"({"humidity": 81.5, "uv_index": 2.5, "weather_code": 113.0})"),
         [](const WeatherResponse& r) {
             // 81.5 and 2.5 have exact binary forms, so plain equality is sound here and no
             // tolerance is needed.
             EXPECT_EQ(r.current.humidity, 81.5);
             EXPECT_EQ(r.current.uv_index, 2.5);
             EXPECT_EQ(r.current.weather_code, 113.0);
         }},
        {"texts stored unchanged",
         reply(R"({"is_day": "yes", "wind_dir": "NNE"})", R"({"lat": "45.464", "utc_offset": "5.5"})"),
         [](const WeatherResponse& r) {
             // The numeric-looking texts stay strings: "45.464" must not be parsed and printed
             // again.
             EXPECT_EQ(r.current.is_day, "yes");
             EXPECT_EQ(r.current.wind_dir, "NNE");
             EXPECT_EQ(r.location.lat, "45.464");
             EXPECT_EQ(r.location.utc_offset, "5.5");
         }},
        {"null and missing leave a field absent", reply(R"({"wind_speed": null, "temperature": -3})"),
         [](const WeatherResponse& r) {
             // These two look at presence, not at the number: wind_speed was sent as null and
             // feelslike was not sent, and both must end up the same way.
             EXPECT_FALSE(r.current.wind_speed);
             EXPECT_FALSE(r.current.feelslike);
             EXPECT_EQ(r.current.temperature, -3.0);
         }},
        {"further keys are ignored",
         reply(
             R"({"observation_time": "12:00 PM", "weather_icons": ["x"], "temperature": 21})",
             R"({"name": "Milan", "country": "Italy", "localtime_epoch": 1, "timezone_id": "Europe/Rome"})"),
         [](const WeatherResponse& r) {
             EXPECT_EQ(r.current.temperature, 21.0);
             EXPECT_EQ(r.location.timezone_id, "Europe/Rome");
         }},
        {"day flag as a number fails", reply(R"({"is_day": 1})"), nullptr},
        {"latitude as a number fails", reply("{}", R"({"lat": 45.46})"), nullptr},
        {"a number as text fails", reply(R"({"temperature": "21"})"), nullptr},
        {"true fails in a real", reply(R"({"precip": true})"), nullptr},
        {"false fails in a text", reply(R"({"wind_dir": false})"), nullptr},
        {"an object in a real fails", reply(R"({"pressure": {}})"), nullptr},
        {"missing location fails", R"({"current": {}})", nullptr},
        {"null location fails", reply("{}", "null"), nullptr},
        {"current as an array fails", reply("[]"), nullptr},
        {"missing current fails", R"({"location": {}})", nullptr},
        {"a service error object fails",
         R"({"success": false, "error": {"code": 101, "type": "invalid_access_key"}})", nullptr},
        {"an array where one object is expected fails", "[" + reply("{}") + "]", nullptr},
        {"no JSON at all fails", "<html>Bad gateway</html>", nullptr},
        {"an empty body fails", "", nullptr},
        {"keys match case exactly", reply(R"({"Temperature": 21})"),
         [](const WeatherResponse& r) { EXPECT_FALSE(r.current.temperature); }},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same assertion lines.
        SCOPED_TRACE(c.name);
        auto decoded = decode<WeatherResponse>(c.body);
        // A row built with nullptr holds an empty std::function, which tests as false and selects
        // the must-fail branch.
        if (c.check) {
            // Must be an ASSERT because the next line dereferences the result. It also ends the
            // whole test, so rows after a failing one are not run.
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}

// A list decodes only if each element does, unlike the service's list forms, which keep the good
// places next to an error slot.
TEST(WeatherResponseTest, ListOfPlacesFailsAsAWhole) {
    auto two = decode<std::vector<WeatherResponse>>("[" + reply(R"({"temperature": 1})") + "," +
                                                    reply(R"({"temperature": 2})") + "]");
    ASSERT_TRUE(two);
    // Guards the indexing below, which would read past the end of a shorter list.
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].current.temperature, 1.0);
    EXPECT_EQ((*two)[1].current.temperature, 2.0);

    // The first element is good in both of these bodies; the second lacks current here and is null
    // in the next one.
    EXPECT_FALSE(decode<std::vector<WeatherResponse>>("[" + reply("{}") + R"(, {"location": {}}])"));
    EXPECT_FALSE(decode<std::vector<WeatherResponse>>("[" + reply("{}") + ", null]"));
    // A lone object is not taken as a list of one.
    EXPECT_FALSE(decode<std::vector<WeatherResponse>>(reply("{}")));
    auto none = decode<std::vector<WeatherResponse>>("[]");
    // An empty array is a successful decode that holds zero elements, which differs from a failed
    // decode.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(WeatherResponseTest, EmptyCurrentHasEveryFieldAbsent) {
    auto c = Current::empty();
    // Each operand tests whether the field is present, so even a stored 0.0 would make the
    // expression true and fail the test.
    EXPECT_FALSE(c.feelslike || c.humidity || c.precip || c.pressure || c.temperature || c.uv_index ||
                 c.visibility || c.weather_code || c.wind_degree || c.wind_speed);
    EXPECT_FALSE(c.is_day);
    EXPECT_FALSE(c.wind_dir);
}
