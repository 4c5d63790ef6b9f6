/*
 * Carries one hour of a forecast day from the reply to the screens. `ForecastDay::decode` fills a
 * list of these, and the hours then travel inside their day as numbers, not as formatted texts.
 * Equality here feeds the comparison of whole days and forecasts.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Object.h"

// One hourly entry of a forecast day. Chances are percentages.
struct Hourly {
    // The chances are independent optionals: an absent one means the service gave no value, which
    // is not the same as 0.
    std::optional<std::int64_t> chanceoffog;
    std::optional<std::int64_t> chanceoffrost;
    std::optional<std::int64_t> chanceofhightemp;
    std::optional<std::int64_t> chanceofovercast;
    std::optional<std::int64_t> chanceofrain;
    std::optional<std::int64_t> chanceofremdry;
    std::optional<std::int64_t> chanceofsnow;
    std::optional<std::int64_t> chanceofsunshine;
    std::optional<std::int64_t> chanceofthunder;
    std::optional<std::int64_t> chanceofwindy;
    std::optional<std::int64_t> cloudcover;
    std::optional<double> dewpoint;
    std::optional<double> feelslike;
    std::optional<double> heatindex;
    // A whole number here, though `Current` holds its humidity as a double; `uv_index`,
    // `weather_code` and `wind_degree` differ in the same way.
    std::optional<std::int64_t> humidity;
    std::optional<double> precip;
    std::optional<double> pressure;
    std::optional<double> temperature;
    std::optional<std::string> time;  // the hour as the service writes it ("0", "300", ...)
    std::optional<std::int64_t> uv_index;
    std::optional<double> visibility;
    // Has the integer type that `conditionIconName` and `conditionDescription` take as their code,
    // but must be checked for absence first.
    std::optional<std::int64_t> weather_code;
    std::optional<std::int64_t> wind_degree;
    std::optional<std::string> wind_dir;
    std::optional<double> wind_speed;
    std::optional<double> windchill;
    std::optional<double> windgust;

    // Each key is spelled exactly like its member, so renaming a member must not change the
    // string. The chain stops at the first read that returns false, leaving later fields of `out`
    // untouched; a new field needs its own link here, or it stays absent after decoding.
    static bool decode(platform::json::Object& o, Hourly& out) {
        return o.optional("chanceoffog", out.chanceoffog) && o.optional("chanceoffrost", out.chanceoffrost) &&
               o.optional("chanceofhightemp", out.chanceofhightemp) &&
               o.optional("chanceofovercast", out.chanceofovercast) &&
               o.optional("chanceofrain", out.chanceofrain) &&
               o.optional("chanceofremdry", out.chanceofremdry) &&
               o.optional("chanceofsnow", out.chanceofsnow) &&
               o.optional("chanceofsunshine", out.chanceofsunshine) &&
               o.optional("chanceofthunder", out.chanceofthunder) &&
               o.optional("chanceofwindy", out.chanceofwindy) && o.optional("cloudcover", out.cloudcover) &&
               o.optional("dewpoint", out.dewpoint) && o.optional("feelslike", out.feelslike) &&
               o.optional("heatindex", out.heatindex) && o.optional("humidity", out.humidity) &&
               o.optional("precip", out.precip) && o.optional("pressure", out.pressure) &&
               o.optional("temperature", out.temperature) && o.optional("time", out.time) &&
               o.optional("uv_index", out.uv_index) && o.optional("visibility", out.visibility) &&
               o.optional("weather_code", out.weather_code) && o.optional("wind_degree", out.wind_degree) &&
               o.optional("wind_dir", out.wind_dir) && o.optional("wind_speed", out.wind_speed) &&
               o.optional("windchill", out.windchill) && o.optional("windgust", out.windgust);
    }

    // Compares every field, and an absent value equals only another absent one, never 0.
    bool operator==(const Hourly&) const = default;
};
