// Strict decoding of a ten-place, ten-day hourly forecast reply into the app's
// own weather records (weather/WeatherForecastResponse.h): platform::json
// (simdjson's DOM parser underneath) beside
//  - the floor: simdjson's on-demand API reading the same fields of the same
//    bytes into the same records, with no rule checked (no null handling, no
//    path on failure, any number accepted as a double, keys matched in
//    document order): what a hand-written reader costs;
//  - nlohmann-json doing the same work with the same rules;
//  - simdjson's DOM parse alone, the first stage of our decoding.
// Figures are bytes of reply text per second; the summary at the end prints
// each beside its baseline with their ratio.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/json_decode/OnDemandFloor.h"
#include "bench/support/Ratios.h"
#include "platform/json/Decoder.h"
#include "platform/json/Value.h"
#include "weather/WeatherForecastResponse.h"

namespace {

using platform::json::Value;

// ---- The same records with the same rules, decoded with nlohmann-json ------

namespace nl {

using Json = nlohmann::json;

// Declared first so that the templates below find every overload.
bool read(const Json& value, std::string& out);
bool read(const Json& value, double& out);
bool read(const Json& value, std::int64_t& out);
bool read(const Json& value, Hourly& out);
bool read(const Json& value, ForecastDay& out);
bool read(const Json& value, Current& out);
bool read(const Json& value, Location& out);
bool read(const Json& value, Forecast& out);
bool read(const Json& value, WeatherForecastResponse& out);
template <class T>
bool read(const Json& value, std::vector<T>& out);

// Looks a member up; false when it is missing or null.
const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

bool read(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool read(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool read(const Json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
        out = std::int64_t(number);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::trunc(number) != number || number < -9223372036854775808.0 ||
            number >= 9223372036854775808.0) {
            return false;
        }
        out = std::int64_t(number);
        return true;
    }
    return false;
}

template <class T>
bool optional(const Json& object, const char* key, std::optional<T>& out) {
    const Json* value = member(object, key);
    if (!value) {
        out.reset();
        return true;
    }
    out.emplace();
    return read(*value, *out);
}

bool read(const Json& value, Hourly& out) {
    return value.is_object() && optional(value, "chanceoffog", out.chanceoffog) &&
           optional(value, "chanceoffrost", out.chanceoffrost) &&
           optional(value, "chanceofhightemp", out.chanceofhightemp) &&
           optional(value, "chanceofovercast", out.chanceofovercast) &&
           optional(value, "chanceofrain", out.chanceofrain) &&
           optional(value, "chanceofremdry", out.chanceofremdry) &&
           optional(value, "chanceofsnow", out.chanceofsnow) &&
           optional(value, "chanceofsunshine", out.chanceofsunshine) &&
           optional(value, "chanceofthunder", out.chanceofthunder) &&
           optional(value, "chanceofwindy", out.chanceofwindy) &&
           optional(value, "cloudcover", out.cloudcover) && optional(value, "dewpoint", out.dewpoint) &&
           optional(value, "feelslike", out.feelslike) && optional(value, "heatindex", out.heatindex) &&
           optional(value, "humidity", out.humidity) && optional(value, "precip", out.precip) &&
           optional(value, "pressure", out.pressure) && optional(value, "temperature", out.temperature) &&
           optional(value, "time", out.time) && optional(value, "uv_index", out.uv_index) &&
           optional(value, "visibility", out.visibility) &&
           optional(value, "weather_code", out.weather_code) &&
           optional(value, "wind_degree", out.wind_degree) && optional(value, "wind_dir", out.wind_dir) &&
           optional(value, "wind_speed", out.wind_speed) && optional(value, "windchill", out.windchill) &&
           optional(value, "windgust", out.windgust);
}

template <class T>
bool read(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    out.clear();
    out.reserve(value.size());
    for (const Json& element : value) {
        if (!read(element, out.emplace_back())) return false;
    }
    return true;
}

bool read(const Json& value, ForecastDay& out) {
    return value.is_object() && optional(value, "avgtemp", out.avgtemp) &&
           optional(value, "date", out.date) && optional(value, "date_epoch", out.date_epoch) &&
           optional(value, "hourly", out.hourly) && optional(value, "maxtemp", out.maxtemp) &&
           optional(value, "mintemp", out.mintemp) && optional(value, "sunhour", out.sunhour) &&
           optional(value, "totalsnow", out.totalsnow) && optional(value, "uv_index", out.uv_index);
}

bool read(const Json& value, Current& out) {
    return value.is_object() && optional(value, "feelslike", out.feelslike) &&
           optional(value, "humidity", out.humidity) && optional(value, "is_day", out.is_day) &&
           optional(value, "precip", out.precip) && optional(value, "pressure", out.pressure) &&
           optional(value, "temperature", out.temperature) && optional(value, "uv_index", out.uv_index) &&
           optional(value, "visibility", out.visibility) &&
           optional(value, "weather_code", out.weather_code) &&
           optional(value, "wind_degree", out.wind_degree) && optional(value, "wind_dir", out.wind_dir) &&
           optional(value, "wind_speed", out.wind_speed);
}

bool read(const Json& value, Location& out) {
    return value.is_object() && optional(value, "localtime", out.localtime) &&
           optional(value, "timezone_id", out.timezone_id) && optional(value, "utc_offset", out.utc_offset) &&
           optional(value, "lat", out.lat) && optional(value, "lon", out.lon);
}

bool read(const Json& value, Forecast& out) {
    if (!value.is_object()) return false;
    out.days.clear();
    out.days.reserve(value.size());
    for (const auto& day : value.items()) {
        if (!read(day.value(), out.days.emplace_back())) return false;
    }
    return true;
}

template <class T>
bool required(const Json& object, const char* key, T& out) {
    const Json* value = member(object, key);
    return value && read(*value, out);
}

bool read(const Json& value, WeatherForecastResponse& out) {
    return value.is_object() && required(value, "current", out.current) &&
           required(value, "forecast", out.forecast) && required(value, "location", out.location);
}

std::optional<std::vector<WeatherForecastResponse>> decode(const std::string& text) {
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return std::nullopt;
    std::vector<WeatherForecastResponse> replies;
    if (!read(document, replies)) return std::nullopt;
    return replies;
}

}  // namespace nl

// ---- The reply --------------------------------------------------------------

Value hour(int place, int day, int h) {
    int seed = place * 1000 + day * 50 + h;
    Value value = Value::object();
    value.set("time", std::to_string(h * 100))
        .set("temperature", 4 + seed % 17)
        .set("wind_speed", 3 + seed % 29)
        .set("wind_degree", (seed * 37) % 360)
        .set("wind_dir", "NNE")
        .set("weather_code", 113 + seed % 3)
        .set("weather_icons",
             Value::array().push("https://cdn.example.com/images/wsymbols01_png_64/wsymbol_0001_sunny.png"))
        .set("weather_descriptions", Value::array().push("Sunny"))
        .set("precip", (seed % 7) * 0.1)
        .set("humidity", 40 + seed % 55)
        .set("visibility", 10)
        .set("pressure", 1003 + seed % 25)
        .set("cloudcover", seed % 100)
        .set("heatindex", 5 + seed % 15)
        .set("dewpoint", -2 + seed % 9)
        .set("windchill", 1 + seed % 12)
        .set("windgust", 7 + seed % 31)
        .set("feelslike", 2 + seed % 18)
        .set("chanceofrain", seed % 89)
        .set("chanceofremdry", 100 - seed % 89)
        .set("chanceofwindy", seed % 13)
        .set("chanceofovercast", seed % 71)
        .set("chanceofsunshine", 100 - seed % 71)
        .set("chanceoffrost", seed % 5)
        .set("chanceofhightemp", 0)
        .set("chanceoffog", seed % 3)
        .set("chanceofsnow", 0)
        .set("chanceofthunder", seed % 4)
        .set("uv_index", seed % 8);
    return value;
}

Value place(int index) {
    Value reply = Value::object();
    reply.set("request", Value::object()
                             .set("type", "LatLon")
                             .set("query", "Lat 45.46 and Lon 9.19")
                             .set("language", "en")
                             .set("unit", "m"));
    reply.set("location", Value::object()
                              .set("name", "Milano")
                              .set("country", "Italy")
                              .set("region", "Lombardia")
                              .set("lat", "45.467")
                              .set("lon", "9.200")
                              .set("timezone_id", "Europe/Rome")
                              .set("localtime", "2026-12-21 21:00")
                              .set("localtime_epoch", 1798491600)
                              .set("utc_offset", "1.0"));
    reply.set("current", Value::object()
                             .set("observation_time", "08:00 PM")
                             .set("temperature", 6 + index)
                             .set("weather_code", 113)
                             .set("weather_icons",
                                  Value::array().push("https://cdn.example.com/images/wsymbols01_png_64/"
                                                      "wsymbol_0008_clear_sky_night.png"))
                             .set("weather_descriptions", Value::array().push("Clear"))
                             .set("wind_speed", 7)
                             .set("wind_degree", 40)
                             .set("wind_dir", "NE")
                             .set("pressure", 1021)
                             .set("precip", 0)
                             .set("humidity", 81)
                             .set("cloudcover", 0)
                             .set("feelslike", 4.5)
                             .set("uv_index", 1)
                             .set("visibility", 10)
                             .set("is_day", "no"));
    Value forecast = Value::object();
    for (int day = 0; day < 10; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2026-12-%02d", 21 + day);
        Value hourly = Value::array();
        for (int h = 0; h < 24; ++h) hourly.push(hour(index, day, h));
        forecast.set(date, Value::object()
                               .set("date", date)
                               .set("date_epoch", 1798416000 + day * 86400)
                               .set("astro", Value::object()
                                                 .set("sunrise", "07:59 AM")
                                                 .set("sunset", "04:43 PM")
                                                 .set("moonrise", "11:02 AM")
                                                 .set("moonset", "09:13 PM")
                                                 .set("moon_phase", "Waxing Crescent")
                                                 .set("moon_illumination", 3 + day * 9))
                               .set("mintemp", 1 + day % 3)
                               .set("maxtemp", 9 + day % 4)
                               .set("avgtemp", 5.5 + day)
                               .set("totalsnow", 0)
                               .set("sunhour", 7.3)
                               .set("uv_index", 2)
                               .set("hourly", std::move(hourly)));
    }
    reply.set("forecast", std::move(forecast));
    return reply;
}

const std::string& replyText() {
    static const std::string text = [] {
        Value places = Value::array();
        for (int i = 0; i < 10; ++i) places.push(place(i));
        return places.compact();
    }();
    return text;
}

// Every path reads the same records from the same reply.
bool sameDecoding() {
    auto ours = platform::json::decode<std::vector<WeatherForecastResponse>>(replyText());
    auto theirs = nl::decode(replyText());
    OnDemandFloor floor(replyText());
    auto floorRead = floor.read();
    return ours && theirs && floorRead && ours->size() == 10 && *ours == *theirs && *ours == *floorRead;
}

void BM_StrictDecode_PlatformJson(benchmark::State& state) {
    const std::string& text = replyText();
    if (!sameDecoding()) state.SkipWithError("the two decoders disagree");
    platform::json::Decoder decoder;
    for (auto _ : state) {
        auto replies = decoder.decode<std::vector<WeatherForecastResponse>>(text);
        benchmark::DoNotOptimize(replies);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["reply_bytes"] = double(text.size());
}
BENCHMARK(BM_StrictDecode_PlatformJson)->Unit(benchmark::kMillisecond);

void BM_StrictDecode_Nlohmann(benchmark::State& state) {
    const std::string& text = replyText();
    for (auto _ : state) {
        auto replies = nl::decode(text);
        benchmark::DoNotOptimize(replies);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_StrictDecode_Nlohmann)->Unit(benchmark::kMillisecond);

// The floor: the input padded once beforehand, as on-demand needs it (our
// decoder copies the text into its padded buffer on every call).
void BM_OnDemandRead_Simdjson(benchmark::State& state) {
    OnDemandFloor floor(replyText());
    for (auto _ : state) {
        auto replies = floor.read();
        if (!replies) state.SkipWithError("on-demand read failed");
        benchmark::DoNotOptimize(replies);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(replyText().size()));
}
BENCHMARK(BM_OnDemandRead_Simdjson)->Unit(benchmark::kMillisecond);

// The first stage of our decoding alone: the DOM parse (validation, the
// tape, every number and string), with the same copy of the text.
void BM_DomParseOnly_Simdjson(benchmark::State& state) {
    const std::string& text = replyText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_DomParseOnly_Simdjson)->Unit(benchmark::kMillisecond);

// One bad hour near the end: the whole list fails; how soon each path gives up.
void BM_StrictDecode_PlatformJson_BadLastHour(benchmark::State& state) {
    std::string text = replyText();
    auto at = text.rfind("\"chanceofrain\":");
    text.replace(at, std::string("\"chanceofrain\":").size(), "\"chanceofrain\":0.5,\"x\":");
    platform::json::Decoder decoder;
    for (auto _ : state) {
        auto replies = decoder.decode<std::vector<WeatherForecastResponse>>(text);
        if (replies) state.SkipWithError("a bad hour decoded");
        benchmark::DoNotOptimize(replies);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_StrictDecode_PlatformJson_BadLastHour)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    double bytes = double(replyText().size());
    return bench::runWithRatios(argc, argv,
                                {{"strict decoding vs on-demand read", "BM_StrictDecode_PlatformJson",
                                  "BM_OnDemandRead_Simdjson", bytes, true},
                                 {"strict decoding vs its DOM parse alone", "BM_StrictDecode_PlatformJson",
                                  "BM_DomParseOnly_Simdjson", bytes, true},
                                 {"nlohmann vs strict decoding", "BM_StrictDecode_Nlohmann",
                                  "BM_StrictDecode_PlatformJson", bytes, true}});
}
