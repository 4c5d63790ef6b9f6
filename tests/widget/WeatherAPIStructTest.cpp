/*
 * Checks the weather service client in two ways. The first tests need no server: they build
 * request addresses, parse reply texts and map condition codes to pictures, keys and descriptions.
 * The fixture tests then fetch over HTTP from a local server, with faults or settings that make
 * the load fail. Throughout, is_network_error tells the outcomes apart: 0 for a usable reply, 1
 * when no reply came, 2 when a reply came but could not be read. Settings are shared by the whole
 * program, so each test sets the ones it relies on.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/core/Console.h"
#include "platform/core/Localization.h"
#include "platform/core/Settings.h"
#include "support/DevserverFixture.h"
#include "widget/WeatherAPIStruct.h"

namespace {

using platform::core::Settings;

// A complete, valid reply. The cases below each change one spot in it, so a different result can
// only come from that change.
constexpr const char* kCurrentDay = R"({"current": {"is_day": "yes", "weather_code": 113, "feelslike": -4,
  "humidity": 80, "precip": 0.25, "pressure": 1013, "temperature": 12, "uv_index": 5, "visibility": 10,
  "wind_degree": 90, "wind_dir": "E", "wind_speed": 20, "weather_descriptions": ["Sunny"]},
  "location": {"name": "Milan"}})";

// Replaces the first match only. The searched text must be present: otherwise find gives npos and
// replace throws std::out_of_range.
std::string with(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(WeatherAPIStructTest, RequestAddressesCarryTheCoordinatesAsGiven) {
    // The base address ends in a slash and the endpoint name is joined straight onto it.
    Settings::set("WEATHERSTACK_BASE_URL", "https://ws.example/");
    Settings::set("WEATHERSTACK_KEY", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(WeatherAPIStruct::currentWeatherAddress("41.9", "12.5"),
              "https://ws.example/current?access_key=0123456789abcdef0123456789abcdef&query=41.9,12.5");
    // Only the forecast address has the three extra parameters. The coordinates are texts and go
    // in unchanged, with a bare comma between them.
    EXPECT_EQ(WeatherAPIStruct::forecastWeatherAddress("41.9", "12.5"),
              "https://ws.example/forecast?access_key=0123456789abcdef0123456789abcdef&query=41.9,12.5"
              "&forecast_days=1&hourly=1&interval=1");
}

TEST(WeatherAPIStructTest, CurrentRepliesAreReadByTheirRules) {
    // The expected values show the rule. With flag 0, is_day is 0 only for "no" and night forces
    // UV to 0. With flag 2 the whole record is replaced, so is_day is 1 and UV 0 whatever the body
    // held.
    struct Case {
        std::string body;
        std::int64_t flag, is_day, uv;
        std::string description;
    } cases[] = {
        {kCurrentDay, 0, 1, 5, "Sunny"},
        {with(kCurrentDay, "\"yes\"", "\"no\""), 0, 0, 0, "Sunny"},  // night: no UV whatever was sent
        {with(kCurrentDay, "\"yes\"", "\"\""), 0, 1, 5, "Sunny"},    // any other text is day
        {with(kCurrentDay, "[\"Sunny\"]", "[]"), 0, 1, 5, "-"},
        {with(kCurrentDay, "\"temperature\": 12", "\"temperature\": 12.5"), 2, 1, 0,
         "-"},  // a whole number is due
        {with(kCurrentDay, "\"is_day\": \"yes\"", "\"is_day\": 1"), 2, 1, 0, "-"},
        {R"({"location": {"name": "Milan"}})", 2, 1, 0, "-"},
        {"<html>", 2, 1, 0, "-"},
    };
    for (const Case& c : cases) {
        CurrentWeatherStruct record = WeatherAPIStruct().parseCurrentWeather(c.body);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(record.is_network_error, c.flag);
        EXPECT_EQ(record.is_day, c.is_day);
        EXPECT_EQ(record.uv_index, c.uv);
        EXPECT_EQ(record.weather_description, c.description);
        // A reply that fails in one field keeps nothing of the others: the city becomes "-"
        // although "Milan" could be read.
        if (c.flag == 0) {
            EXPECT_EQ(record.location_name, "Milan");
            EXPECT_EQ(record.feelslike, -4);
            EXPECT_DOUBLE_EQ(record.precip, 0.25);
            EXPECT_EQ(record.wind_dir, "E");
        } else {
            EXPECT_EQ(record.location_name, "-");
            EXPECT_EQ(record.wind_dir, "");
        }
    }
}

TEST(WeatherAPIStructTest, ForecastTakesTodaysExtremesTruncatedFromTheDecodedDays) {
    // Builds a reply around the given day entries. isDay is pasted in as raw JSON, so the default
    // carries its own quotes and "1" becomes a number, which the text field refuses.
    auto body = [](const std::string& day, const std::string& isDay = "\"yes\"") {
        return R"({"current": {"is_day": )" + isDay +
               R"(, "weather_code": 116, "temperature": 9, "weather_descriptions": ["Partly cloudy"]},
                  "location": {"name": "Rome", "localtime": "2026-12-27 10:00"},
                  "forecast": {)" +
               day + "}}";
    };
    // Extremes lose their fraction towards zero: 12.7 gives 12, -3.6 gives -3 (not -4) and -0.4
    // gives 0. A missing extreme, or no day at all, counts as 0 and is no error. A value of the
    // wrong type, such as the text "12", makes the whole record unreadable.
    struct Case {
        std::string body;
        std::int64_t flag, maximum, minimum;
    } cases[] = {
        {body(R"("2026-12-27": {"maxtemp": 12.7, "mintemp": -3.6})"), 0, 12, -3},
        {body(R"("2026-12-27": {"maxtemp": -0.4})"), 0, 0, 0},
        {body(R"("2026-12-27": {"mintemp": 4})"), 0, 0, 4},
        {body(""), 0, 0, 0},
        {body(R"("2026-12-27": {"maxtemp": "12"})"), 2, 0, 0},  // the strict second reading
        {body(R"("2026-12-27": {"hourly": [{"time": 0}]})"), 2, 0, 0},
        {body(R"("2026-12-27": {})", "1"), 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ForecastWeatherStruct record = WeatherAPIStruct().parseForecastWeather(c.body);
        EXPECT_EQ(record.is_network_error, c.flag);
        EXPECT_EQ(record.forecast_today_max_temp, c.maximum);
        EXPECT_EQ(record.forecast_today_min_temp, c.minimum);
        EXPECT_EQ(record.location_name, c.flag == 0 ? "Rome" : "-");
    }
    // Without "forecast" the records do not decode.
    EXPECT_EQ(
        WeatherAPIStruct()
            .parseForecastWeather(R"({"current": {"is_day": "yes", "weather_code": 116, "temperature": 9,
                       "weather_descriptions": []}, "location": {"name": "Rome"}})")
            .is_network_error,
        2);
}

TEST(WeatherAPIStructTest, ConditionsOutsideTheTableFallBack) {
    widget_testing::useWidgetBundle();
    platform::core::Localization::shared().setLanguage("en");
    // Only is_day 1 means day, so 2 gives the night picture. Code 380 lies between known codes but
    // is not in the table itself. An unknown code gets the 1000_day picture even at night, but its
    // own text key, condition_code_0000_day, so the picture name alone cannot tell it from code
    // 113 by day.
    struct Case {
        std::int64_t code, is_day;
        const char* image;
        const char* key;
    } cases[] = {
        {113, 1, "1000_day", "condition_code_1000_day"},
        {113, 0, "1000_night", "condition_code_1000_night"},
        {365, 0, "1252_night", "condition_code_1252_night"},
        {113, 2, "1000_night", "condition_code_1000_night"},
        {386, 1, "1273_day", "condition_code_1273_day"},
        {395, 1, "1282_day", "condition_code_1282_day"},
        {999, 1, "1000_day", "condition_code_0000_day"},
        {999, 0, "1000_day", "condition_code_0000_day"},
        {0, 1, "1000_day", "condition_code_0000_day"},
        {380, 1, "1000_day", "condition_code_0000_day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WeatherAPIStruct::conditionIconName(c.code, c.is_day), c.image);
        EXPECT_EQ(WeatherAPIStruct::conditionKey(c.code, c.is_day), c.key);
        // The description is the key looked up in the current language, which is why the test
        // fixes "en" first.
        EXPECT_EQ(WeatherAPIStruct::conditionDescription(c.code, c.is_day),
                  platform::core::Localization::shared().string(c.key));
        EXPECT_NE(WeatherAPIStruct::conditionDescription(c.code, c.is_day),
                  c.key);  // the table has every text
    }
}

class WeatherAPIStructLoadTest : public testing_support::DevserverSuite {
  protected:
    // The tests below change the address, the key, the time limit and the server's faults, so all
    // of them are put back before each one. The limit of 60 seconds is long enough not to matter
    // where no stall is being tested.
    void SetUp() override {
        devserver().reset();
        Settings::set("WEATHERSTACK_BASE_URL", devserver().baseUrl());
        Settings::set("WEATHERSTACK_KEY", "devserver-weatherstack-key");
        Settings::set("WIDGET_REQUEST_TIMEOUT", "60");
    }
};

TEST_F(WeatherAPIStructLoadTest, LoadsBothRepliesOverHttp) {
    // Collects the console lines while it is in scope, so the exact list below is the output of
    // these two loads: one success line each.
    platform::core::Console::Capture lines;
    CurrentWeatherStruct current = WeatherAPIStruct().fetchCurrentWeather("41.9", "12.5");
    EXPECT_EQ(current.is_network_error, 0);
    EXPECT_FALSE(current.location_name.empty());
    ForecastWeatherStruct forecast = WeatherAPIStruct().fetchForecastWeather("41.9", "12.5");
    EXPECT_EQ(forecast.is_network_error, 0);
    // The server's temperatures are not fixed here, so only their order is checked.
    EXPECT_GE(forecast.forecast_today_max_temp, forecast.forecast_today_min_temp);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"[CONNECTION] OK, data correctly downloaded",
                                                       "[CONNECTION] OK, data correctly downloaded"}));
    const std::string log = devserver().requestLog();
    EXPECT_NE(log.find("query=41.9,12.5"), std::string::npos);
    for (const char* pair : {"forecast_days=1", "hourly=1", "interval=1"})
        EXPECT_NE(log.find(pair), std::string::npos) << log;
}

TEST_F(WeatherAPIStructLoadTest, FailuresBecomeTheirRecords) {
    {
        // The service answers without "current": read as unreadable, after the success line.
        devserver().setFault({.path = "/current", .body = "empty_object"});
        platform::core::Console::Capture lines;
        EXPECT_EQ(WeatherAPIStruct().fetchCurrentWeather("41.9", "12.5").is_network_error, 2);
        EXPECT_TRUE(lines.contains("[CONNECTION] OK, data correctly downloaded"));
    }
    {
        // A refused key: the service's error reply has no "current" either.
        devserver().clearFaults();
        Settings::set("WEATHERSTACK_KEY", "not-the-key");
        // The refusal still arrives as a reply, so it counts as unreadable (2) and not as a
        // connection failure (1).
        EXPECT_EQ(WeatherAPIStruct().fetchForecastWeather("41.9", "12.5").is_network_error, 2);
    }
    {
        // Nobody listening: only the error line, and the transport-failure record.
        Settings::set("WEATHERSTACK_BASE_URL", "http://127.0.0.1:9/");
        platform::core::Console::Capture lines;
        CurrentWeatherStruct record = WeatherAPIStruct().fetchCurrentWeather("41.9", "12.5");
        // Compares the whole record, so every field must match the fixed transport-failure record
        // and not just the flag.
        EXPECT_EQ(record, networkErrorCurrentWeather());
        EXPECT_EQ(lines.lines(),
                  std::vector<std::string>{"[ERROR] There is an unspecified error with the connection"});
    }
    {
        // An address that cannot be made: no request, no line.
        Settings::set("WEATHERSTACK_BASE_URL", "not an address/");
        platform::core::Console::Capture lines;
        EXPECT_EQ(WeatherAPIStruct().fetchForecastWeather("41.9", "12.5"), networkErrorForecastWeather());
        EXPECT_TRUE(lines.lines().empty());
    }
}

TEST_F(WeatherAPIStructLoadTest, AStalledServiceEndsAtTheTimeOutAsNoReply) {
    // The limit of 1 second runs out well before the 4000 ms delay ends, so the late reply is
    // never used and the flag is 1.
    Settings::set("WIDGET_REQUEST_TIMEOUT", "1");
    devserver().setFault({.path = "/forecast", .delayMs = 4000});
    EXPECT_EQ(WeatherAPIStruct().fetchForecastWeather("41.9", "12.5").is_network_error, 1);
}

}  // namespace
