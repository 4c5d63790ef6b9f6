#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::json {
class Object;
}

// The widget's own copy of the forecast reply records. A reply that lacks "current",
// "forecast" or "location", or in which a present field has another type, does not decode.

struct Current {
    std::optional<double> feelslike, humidity, precip, pressure, temperature, uv_index, visibility,
        weather_code, wind_degree, wind_speed;
    std::optional<std::string> is_day, wind_dir;
    static bool decode(platform::json::Object& o, Current& out);
};

struct Hourly {
    std::optional<std::int64_t> chanceoffog, chanceoffrost, chanceofhightemp, chanceofovercast, chanceofrain,
        chanceofremdry, chanceofsnow, chanceofsunshine, chanceofthunder, chanceofwindy, cloudcover, humidity,
        uv_index, weather_code, wind_degree;
    std::optional<double> dewpoint, feelslike, heatindex, precip, pressure, temperature, visibility,
        wind_speed, windchill, windgust;
    std::optional<std::string> time, wind_dir;
    static bool decode(platform::json::Object& o, Hourly& out);
};

struct ForecastDay {
    std::optional<double> avgtemp, maxtemp, mintemp, sunhour, totalsnow;
    std::optional<std::string> date;
    std::optional<std::int64_t> date_epoch, uv_index;
    std::optional<std::vector<Hourly>> hourly;
    static bool decode(platform::json::Object& o, ForecastDay& out);
};

// The date-keyed "forecast" object, one day per member in the reply's order.
struct Forecast {
    std::vector<ForecastDay> days;
    static bool decode(platform::json::Object& o, Forecast& out);
};

// The widget reads nothing of the place block but these two.
struct Location {
    std::optional<std::string> localtime, utc_offset;
    static bool decode(platform::json::Object& o, Location& out);
};

struct WeatherForecastResponse {
    Current current;
    Forecast forecast;
    Location location;
    static bool decode(platform::json::Object& o, WeatherForecastResponse& out);
};
