/*
 * Checks which air-quality replies decode and which are refused, for a single place and for a bulk
 * list. Small helpers build the JSON text from one valid set of air-quality members, so a failing
 * case can stay close to a good reply. Each test runs a table: the body goes through decode, and
 * the case's check, if it has one, looks at the result. A case without a check expects decode to
 * yield nothing. Air-quality members have to be present, while the fields of a place may be
 * missing or null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/json/Decoder.h"
#include "weather/WeatherApiCurrent.h"
#include "weather/WeatherApiCurrentBulk.h"

using platform::json::decode;

namespace {

// The values are JSON source text, not numbers, so a case can swap in null, a quoted string or
// 1e39. This list must stand before kAir, which is built from it while the program starts.
const std::vector<std::pair<std::string, std::string>> kAirMembers = {
    {"co", "233.6"},  {"no2", "12.1"}, {"o3", "60"},          {"so2", "1.5"},
    {"pm2_5", "4.2"}, {"pm10", "6.8"}, {"us-epa-index", "2"}, {"gb-defra-index", "1"},
};

// The eight air-quality members, one of them given another value (`value` empty: left out).
std::string airWith(const std::string& key, const std::string& value) {
    std::string text;
    for (const auto& [name, number] : kAirMembers) {
        // An empty value drops the member: airWith("gb-defra-index", "") leaves seven. With an
        // empty key no name matches, so airWith("", "") keeps the eight.
        if (name == key && value.empty()) continue;
        // The separator depends on the text so far, not on the position, so leaving out the first
        // member still gives valid JSON.
        text += (text.empty() ? "" : ", ") + ("\"" + name + "\": ") + (name == key ? value : number);
    }
    return "{" + text + "}";
}
const std::string kAir = airWith("", "");

// Both arguments are pasted in unquoted, so each must be a complete JSON value.
std::string single(const std::string& location, const std::string& current) {
    return R"({"location": )" + location + R"(, "current": )" + current + "}";
}
std::string withAir(const std::string& air) {
    return single("{}", R"({"temp_c": 4.0, "air_quality": )" + air + "}");
}
// customId is a whole member with its trailing comma, such as "custom_id": "3", because q follows
// it directly; an empty text gives an entry without id.
std::string entry(const std::string& customId,
                  const std::string& current = R"({"air_quality": )" + kAir + "}") {
    return R"({"query": {)" + customId + R"("q": "45.46,9.19", "location": {"name": "Milan"}, "current": )" +
           current + "}}";
}

}  // namespace

TEST(WeatherApiCurrentTest, SingleReplyDecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const WeatherApiCurrent&)> check;  // empty: the reply must fail
    };
    // A nullptr check makes an empty function, which the loop reads as a reply that must be
    // refused. The 1e39 case lies above the float maximum of about 3.4e38, though a double could
    // hold it.
    const std::vector<Case> cases = {
        {"all values present",
         single(R"({"name": "Milan", "region": "Lombardy", "country": "Italy", "lat": 45.47, "lon": 9,
                    "tz_id": "Europe/Rome", "localtime_epoch": 1798462800, "localtime": "2026-12-21 12:00",
                    "wind_kph": 3.6})",
                R"({"temp_c": 4.0, "condition": {"text": "Sunny"}, "air_quality": )" + kAir + "}"),
         [](const WeatherApiCurrent& r) {
             EXPECT_EQ(r.location.name, "Milan");
             // The reply writes 9 without a fraction; a whole number is accepted for a
             // floating-point field.
             EXPECT_EQ(r.location.lon, 9.0);
             EXPECT_EQ(r.location.localtime_epoch, 1798462800);
             const auto& a = r.current.air_quality;
             // Compared with a float literal: 233.6 has no exact binary form, so the double 233.6
             // would not equal a float field.
             EXPECT_EQ(a.co, 233.6f);
             EXPECT_EQ(a.o3, 60.0f);
             EXPECT_EQ(a.us_epa_index, 2);
             EXPECT_EQ(a.gb_defra_index, 1);
         }},
        {"empty place gives every field absent", withAir(kAir),
         [](const WeatherApiCurrent& r) { EXPECT_EQ(r.location, WeatherApiCurrentLocation{}); }},
        {"co zero is present", withAir(airWith("co", "0")),
         [](const WeatherApiCurrent& r) { EXPECT_EQ(r.current.air_quality.co, 0.0f); }},
        {"indices written with a fraction of zero", withAir(airWith("us-epa-index", "3.0")),
         [](const WeatherApiCurrent& r) { EXPECT_EQ(r.current.air_quality.us_epa_index, 3); }},
        {"place null values are absent",
         single(R"({"lat": null, "name": null})", R"({"air_quality": )" + kAir + "}"),
         [](const WeatherApiCurrent& r) { EXPECT_FALSE(r.location.lat); }},
        {"latitude as text fails", single(R"({"lat": "45.4"})", R"({"air_quality": )" + kAir + "}"), nullptr},
        {"name as a number fails", single(R"({"name": 5})", R"({"air_quality": )" + kAir + "}"), nullptr},
        {"localtime_epoch with a fraction fails",
         single(R"({"localtime_epoch": 1.5})", R"({"air_quality": )" + kAir + "}"), nullptr},
        {"current without air quality fails", single("{}", "{}"), nullptr},
        {"air quality null fails", withAir("null"), nullptr},
        {"a missing index fails", withAir(airWith("gb-defra-index", "")), nullptr},
        {"a null concentration fails", withAir(airWith("no2", "null")), nullptr},
        {"an index with a fraction fails", withAir(airWith("us-epa-index", "2.5")), nullptr},
        {"a concentration as text fails", withAir(airWith("so2", R"("1.5")")), nullptr},
        {"a concentration beyond single precision fails", withAir(airWith("pm10", "1e39")), nullptr},
        {"index keys with underscores are not the hyphenated keys",
         withAir(
             R"({"co": 1, "no2": 1, "o3": 1, "so2": 1, "pm2_5": 1, "pm10": 1, "us_epa_index": 1, "gb_defra_index": 1})"),
         nullptr},
        {"missing location fails", R"({"current": {"air_quality": )" + kAir + "}}", nullptr},
        {"the service's error object fails",
         R"({"error": {"code": 1006, "message": "No matching location found."}})", nullptr},
        {"an array fails", "[" + withAir(kAir) + "]", nullptr},
        {"no JSON fails", "Service Unavailable", nullptr},
    };
    for (const auto& c : cases) {
        // Names the case in failure output, including failures raised inside its check.
        SCOPED_TRACE(c.name);
        auto decoded = decode<WeatherApiCurrent>(c.body);
        if (c.check) {
            // Must be fatal, as the next line dereferences decoded. It ends the whole test, so the
            // cases after a failed one do not run.
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}

TEST(WeatherApiCurrentTest, BulkReplyDecodingRules) {
    struct Case {
        const char* name;
        std::string body;
        std::function<void(const WeatherApiCurrentBulk&)> check;  // empty: the reply must fail
    };
    const std::vector<Case> cases = {
        {"empty list", R"({"bulk": []})",
         [](const WeatherApiCurrentBulk& r) { EXPECT_TRUE(r.bulk.empty()); }},
        {"entries in reply order with their ids",
         R"({"bulk": [)" + entry(R"("custom_id": "3",)") + "," + entry("") + "]}",
         [](const WeatherApiCurrentBulk& r) {
             // Inside a lambda a failed ASSERT returns from the lambda only, which is enough to
             // keep the indexes below in range.
             ASSERT_EQ(r.bulk.size(), 2u);
             EXPECT_EQ(r.bulk[0].query.custom_id, "3");
             EXPECT_EQ(r.bulk[0].query.q, "45.46,9.19");
             EXPECT_EQ(r.bulk[0].query.location.name, "Milan");
             EXPECT_EQ(r.bulk[0].query.current.air_quality.us_epa_index, 2);
             // entry("") wrote no custom_id, and the entry still decodes with the field empty.
             EXPECT_FALSE(r.bulk[1].query.custom_id);
         }},
        {"custom_id as a number fails", R"({"bulk": [)" + entry(R"("custom_id": 3,)") + "]}", nullptr},
        {"one entry without current fails the whole reply",
         R"({"bulk": [)" + entry(R"("custom_id": "1",)") +
             R"(, {"query": {"custom_id": "2", "location": {}}}, )" + entry(R"("custom_id": "3",)") + "]}",
         nullptr},
        {"one entry with incomplete air quality fails",
         R"({"bulk": [)" + entry(R"("custom_id": "1",)", R"({"air_quality": )" + airWith("pm2_5", "") + "}") +
             "]}",
         nullptr},
        {"an entry without query fails", R"({"bulk": [{}]})", nullptr},
        {"a null entry fails", R"({"bulk": [null]})", nullptr},
        {"bulk missing fails", R"({})", nullptr},
        {"bulk null fails", R"({"bulk": null})", nullptr},
        {"bulk as an object fails", R"({"bulk": {}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode<WeatherApiCurrentBulk>(c.body);
        if (c.check) {
            ASSERT_TRUE(decoded);
            c.check(*decoded);
        } else {
            EXPECT_FALSE(decoded);
        }
    }
}
