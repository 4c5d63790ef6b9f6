#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/json/Value.h"
#include "weather/ConditionCodeTable.h"

// The weather of one place at one moment, with the readings whose texts come out longest on the
// dashboard's cards, as the services' replies (the shapes the devserver answers with): for a test
// whose verdict must not follow the devserver's weather, which follows the time of day. Every
// hour of every day has the same readings.
namespace dashboard_testing {

struct FixedWeather {
    // 2026-03-10 19:58 UTC: 20:58 on Milan's clock (UTC+1, before the summer time), "08:58 PM".
    static constexpr std::int64_t kNow = 1773172680;
    static constexpr const char* kDate = "2026-03-10";
    static constexpr const char* kLocaltime = "2026-03-10 20:58";
    static constexpr std::int64_t kMidnightUtc = 1773100800;  // kDate 00:00 UTC
    static constexpr int kDays = 14;

    std::string name = "Milan", latitude = "45.4642", longitude = "9.19";
    // Three digits in Fahrenheit (104 °F, feels like 115 °F), the widest wind direction, a
    // four-digit pressure, a rain past 10 mm (centimetres under the metric option), whole
    // visibility of two digits, the top of the UV scale, full humidity and cloud.
    int temperature = 40, feelslike = 46, dewpoint = 28, windSpeed = 88, windGust = 131, windDegree = 292;
    const char* windDir = "WNW";
    int pressure = 1013, humidity = 100, cloudcover = 100, visibility = 10, uvIndex = 11;
    double precip = 12.8;
    int weatherCode = longestConditionCode();

    // The known condition code whose text in the current language is the longest.
    static int longestConditionCode() {
        int longest = 113;
        std::size_t length = 0;
        for (int code = 113; code <= 395; ++code) {
            if (!ConditionCodeTable::assetNumber(code)) continue;
            const std::size_t text = conditionDescription(1, code).size();
            if (text > length) length = text, longest = code;
        }
        return longest;
    }

    platform::json::Value current() const {
        using platform::json::Value;
        Value c = Value::object();
        c.set("observation_time", "07:45 PM")
            .set("temperature", temperature)
            .set("weather_code", weatherCode)
            .set("weather_descriptions", Value::array().push("Moderate or heavy rain with thunder"))
            .set("wind_speed", windSpeed)
            .set("wind_degree", windDegree)
            .set("wind_dir", windDir)
            .set("pressure", pressure)
            .set("precip", precip)
            .set("humidity", humidity)
            .set("cloudcover", cloudcover)
            .set("feelslike", feelslike)
            .set("uv_index", uvIndex)
            .set("visibility", visibility)
            .set("is_day", "no");
        return c;
    }

    platform::json::Value hour(int hourOfDay) const {
        using platform::json::Value;
        Value h = Value::object();
        h.set("time", std::to_string(hourOfDay * 100))
            .set("temperature", temperature)
            .set("wind_speed", windSpeed)
            .set("wind_degree", windDegree)
            .set("wind_dir", windDir)
            .set("weather_code", weatherCode)
            .set("weather_descriptions", Value::array().push("Moderate or heavy rain with thunder"))
            .set("precip", precip)
            .set("humidity", humidity)
            .set("visibility", visibility)
            .set("pressure", pressure)
            .set("cloudcover", cloudcover)
            .set("heatindex", feelslike)
            .set("dewpoint", dewpoint)
            .set("windchill", temperature)
            .set("windgust", windGust)
            .set("feelslike", feelslike);
        for (const char* chance :
             {"chanceofrain", "chanceofremdry", "chanceofwindy", "chanceofovercast", "chanceofsunshine",
              "chanceoffrost", "chanceofhightemp", "chanceoffog", "chanceofsnow", "chanceofthunder"})
            h.set(chance, 100);
        h.set("uv_index", uvIndex);
        return h;
    }

    static std::string dateOf(int day) {
        const std::int64_t days = (kMidnightUtc + day * 86400LL) / 86400;
        // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
        const std::int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
        const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
        const int d = int(doy - (153 * mp + 2) / 5 + 1), m = int(mp < 10 ? mp + 3 : mp - 9);
        const int y = int(yoe + era * 400 + (m <= 2));
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
        return text;
    }

    // The Weatherstack forecast of the place: the current conditions and kDays days of hours.
    std::string forecastReply() const {
        using platform::json::Value;
        Value forecast = Value::object();
        for (int day = 0; day < kDays; ++day) {
            Value astro = Value::object();
            astro.set("sunrise", "08:48 AM")
                .set("sunset", "06:48 PM")
                .set("moonrise", "10:58 PM")
                .set("moonset", "08:48 AM")
                .set("moon_phase", "Waning Gibbous")
                .set("moon_illumination", 100);
            Value hours = Value::array();
            for (int h = 0; h < 24; ++h) hours.push(hour(h));
            Value d = Value::object();
            d.set("date", dateOf(day))
                .set("date_epoch", kMidnightUtc + day * 86400LL)
                .set("astro", std::move(astro))
                .set("mintemp", temperature)
                .set("maxtemp", feelslike)
                .set("avgtemp", temperature)
                .set("totalsnow", 0)
                .set("sunhour", 10.8)
                .set("uv_index", uvIndex)
                .set("hourly", std::move(hours));
            forecast.set(dateOf(day), std::move(d));
        }
        Value request = Value::object();
        request.set("type", "LatLon")
            .set("query", "Lat 45.464 and Lon 9.190")
            .set("language", "en")
            .set("unit", "m");
        Value location = Value::object();
        location.set("name", name)
            .set("country", "Italy")
            .set("region", "Lombardia")
            .set("lat", "45.464")
            .set("lon", "9.190")
            .set("timezone_id", "Europe/Rome")
            .set("localtime", kLocaltime)
            .set("localtime_epoch", kNow)
            .set("utc_offset", "1.0");
        Value reply = Value::object();
        reply.set("request", std::move(request))
            .set("location", std::move(location))
            .set("current", current())
            .set("forecast", std::move(forecast));
        return reply.compact();
    }

    // The backend's sun and moon events of the place's day ("HH:mm"), one element for the place.
    std::string astroReply() const {
        using platform::json::Value;
        Value astro = Value::object();
        const char* const times[][2] = {
            {"sunrise", "08:48"},      {"sunriseEnd", "08:58"}, {"goldenHourEnd", "09:48"},
            {"solarNoon", "13:48"},    {"goldenHour", "17:48"}, {"sunsetStart", "18:38"},
            {"sunset", "18:48"},       {"dusk", "19:28"},       {"nauticalDusk", "20:08"},
            {"night", "20:48"},        {"nadir", "01:48"},      {"nightEnd", "06:48"},
            {"nauticalDawn", "07:28"}, {"dawn", "08:08"},
        };
        for (const auto& [key, time] : times) astro.set(key, time);
        astro.set("altitude_rad", "-0.521578")
            .set("altitude_deg", "-29.8842")
            .set("azimuth_rad", "2.346007")
            .set("azimuth_deg", "134.4163")
            .set("moon_altitude_rad", "-0.072444")
            .set("moon_altitude_deg", "-4.1507")
            .set("moon_azimuth_rad", "4.100954")
            .set("moon_azimuth_deg", "234.9673")
            .set("moon_distance", "406688.8")
            .set("moon_fraction", "88.8")
            .set("moon_phase", "0.6187")
            .set("moon_angle_rad", "1.753138")
            .set("moon_angle_deg", "100.4474")
            .set("moon_rise", "22:58")
            .set("moon_set", "08:48")
            .set("always_up", 0)
            .set("always_down", 0)
            .set("moon_phase_name", "Waning Gibbous");
        Value element = Value::object();
        element.set("astro", std::move(astro));
        return Value::array().push(std::move(element)).compact();
    }

    // WeatherAPI's bulk current conditions with the air quality, for the place as custom id 1.
    std::string airQualityReply() const {
        using platform::json::Value;
        Value air = Value::object();
        air.set("co", 1888.8)
            .set("no2", 188.8)
            .set("o3", 188.8)
            .set("so2", 188.8)
            .set("pm2_5", 288.8)
            .set("pm10", 488.8)
            .set("us-epa-index", 5)
            .set("gb-defra-index", 10);
        Value condition = Value::object();
        condition.set("text", "Moderate or heavy rain with thunder")
            .set("icon", "/weather/64x64/night/389.png")
            .set("code", weatherCode + 887);
        Value current = Value::object();
        current.set("last_updated_epoch", kNow - 58 * 60)
            .set("last_updated", "2026-03-10 20:00")
            .set("temp_c", double(temperature))
            .set("temp_f", temperature * 1.8 + 32)
            .set("is_day", 0)
            .set("condition", std::move(condition))
            .set("wind_mph", windSpeed / 1.609)
            .set("wind_kph", double(windSpeed))
            .set("wind_degree", windDegree)
            .set("wind_dir", windDir)
            .set("pressure_mb", double(pressure))
            .set("pressure_in", 29.91)
            .set("precip_mm", precip)
            .set("precip_in", precip / 25.4)
            .set("humidity", humidity)
            .set("cloud", cloudcover)
            .set("feelslike_c", double(feelslike))
            .set("feelslike_f", feelslike * 1.8 + 32)
            .set("vis_km", double(visibility))
            .set("vis_miles", 6.0)
            .set("uv", uvIndex)
            .set("gust_mph", windGust / 1.609)
            .set("gust_kph", double(windGust))
            .set("air_quality", std::move(air));
        Value location = Value::object();
        location.set("name", name)
            .set("region", "Lombardia")
            .set("country", "Italy")
            .set("lat", 45.46)
            .set("lon", 9.19)
            .set("tz_id", "Europe/Rome")
            .set("localtime_epoch", kNow)
            .set("localtime", kLocaltime);
        Value query = Value::object();
        query.set("custom_id", "1")
            .set("q", latitude + "," + longitude)
            .set("location", std::move(location))
            .set("current", std::move(current));
        Value element = Value::object();
        element.set("query", std::move(query));
        Value reply = Value::object();
        reply.set("bulk", Value::array().push(std::move(element)));
        return reply.compact();
    }
};

}  // namespace dashboard_testing
