// The floor of strict decoding: simdjson's on-demand API reading the reply's
// fields into the same records, with no rule checked. Built for the machine's
// vector instructions (see bench/CMakeLists.txt), as on-demand code is meant
// to be: its parsing is compiled into this file, not chosen at run time.
#include "bench/json_decode/OnDemandFloor.h"

#include <simdjson.h>

namespace {

namespace ondemand = simdjson::ondemand;
using simdjson::SUCCESS;

bool read(ondemand::value value, std::optional<double>& out) {
    double number = 0;
    if (value.get_double().get(number) != SUCCESS) return false;
    out = number;
    return true;
}

bool read(ondemand::value value, std::optional<std::int64_t>& out) {
    std::int64_t number = 0;
    if (value.get_int64().get(number) != SUCCESS) return false;
    out = number;
    return true;
}

bool read(ondemand::value value, std::optional<std::string>& out) {
    std::string_view text;
    if (value.get_string().get(text) != SUCCESS) return false;
    out.emplace(text);
    return true;
}

// Declared first so that `field` finds every overload.
bool read(ondemand::value value, std::optional<std::vector<Hourly>>& out);
bool read(ondemand::value value, Forecast& f);
bool read(ondemand::value value, Location& l);
bool read(ondemand::value value, Current& c);

// One member by name, looked for from where the last one was found: in
// document order each lookup reads one key. A missing member leaves `out` empty.
template <class T>
bool field(ondemand::object& object, std::string_view key, T& out) {
    ondemand::value value;
    auto error = object.find_field_unordered(key).get(value);
    if (error == simdjson::NO_SUCH_FIELD) return true;
    return error == SUCCESS && read(value, out);
}

bool read(ondemand::value value, Hourly& h) {
    ondemand::object o;
    return value.get_object().get(o) == SUCCESS && field(o, "time", h.time) &&
           field(o, "temperature", h.temperature) && field(o, "wind_speed", h.wind_speed) &&
           field(o, "wind_degree", h.wind_degree) && field(o, "wind_dir", h.wind_dir) &&
           field(o, "weather_code", h.weather_code) && field(o, "precip", h.precip) &&
           field(o, "humidity", h.humidity) && field(o, "visibility", h.visibility) &&
           field(o, "pressure", h.pressure) && field(o, "cloudcover", h.cloudcover) &&
           field(o, "heatindex", h.heatindex) && field(o, "dewpoint", h.dewpoint) &&
           field(o, "windchill", h.windchill) && field(o, "windgust", h.windgust) &&
           field(o, "feelslike", h.feelslike) && field(o, "chanceofrain", h.chanceofrain) &&
           field(o, "chanceofremdry", h.chanceofremdry) && field(o, "chanceofwindy", h.chanceofwindy) &&
           field(o, "chanceofovercast", h.chanceofovercast) &&
           field(o, "chanceofsunshine", h.chanceofsunshine) && field(o, "chanceoffrost", h.chanceoffrost) &&
           field(o, "chanceofhightemp", h.chanceofhightemp) && field(o, "chanceoffog", h.chanceoffog) &&
           field(o, "chanceofsnow", h.chanceofsnow) && field(o, "chanceofthunder", h.chanceofthunder) &&
           field(o, "uv_index", h.uv_index);
}

bool read(ondemand::value value, std::optional<std::vector<Hourly>>& out) {
    ondemand::array array;
    if (value.get_array().get(array) != SUCCESS) return false;
    out.emplace();
    for (auto element : array) {
        ondemand::value hour;
        if (element.get(hour) != SUCCESS || !read(hour, out->emplace_back())) return false;
    }
    return true;
}

bool read(ondemand::value value, ForecastDay& d) {
    ondemand::object o;
    return value.get_object().get(o) == SUCCESS && field(o, "date", d.date) &&
           field(o, "date_epoch", d.date_epoch) && field(o, "mintemp", d.mintemp) &&
           field(o, "maxtemp", d.maxtemp) && field(o, "avgtemp", d.avgtemp) &&
           field(o, "totalsnow", d.totalsnow) && field(o, "sunhour", d.sunhour) &&
           field(o, "uv_index", d.uv_index) && field(o, "hourly", d.hourly);
}

bool read(ondemand::value value, Forecast& f) {
    ondemand::object days;
    if (value.get_object().get(days) != SUCCESS) return false;
    for (auto member : days) {
        ondemand::value day;
        if (member.value().get(day) != SUCCESS || !read(day, f.days.emplace_back())) return false;
    }
    return true;
}

bool read(ondemand::value value, Location& l) {
    ondemand::object o;
    return value.get_object().get(o) == SUCCESS && field(o, "lat", l.lat) && field(o, "lon", l.lon) &&
           field(o, "timezone_id", l.timezone_id) && field(o, "localtime", l.localtime) &&
           field(o, "utc_offset", l.utc_offset);
}

bool read(ondemand::value value, Current& c) {
    ondemand::object o;
    return value.get_object().get(o) == SUCCESS && field(o, "temperature", c.temperature) &&
           field(o, "weather_code", c.weather_code) && field(o, "wind_speed", c.wind_speed) &&
           field(o, "wind_degree", c.wind_degree) && field(o, "wind_dir", c.wind_dir) &&
           field(o, "pressure", c.pressure) && field(o, "precip", c.precip) &&
           field(o, "humidity", c.humidity) && field(o, "feelslike", c.feelslike) &&
           field(o, "uv_index", c.uv_index) && field(o, "visibility", c.visibility) &&
           field(o, "is_day", c.is_day);
}

bool read(ondemand::value value, WeatherForecastResponse& r) {
    ondemand::object o;
    return value.get_object().get(o) == SUCCESS && field(o, "location", r.location) &&
           field(o, "current", r.current) && field(o, "forecast", r.forecast);
}

std::optional<std::vector<WeatherForecastResponse>> decode(ondemand::parser& parser,
                                                           const simdjson::padded_string& text) {
    ondemand::document document;
    ondemand::array array;
    if (parser.iterate(text).get(document) != SUCCESS || document.get_array().get(array) != SUCCESS)
        return std::nullopt;
    std::vector<WeatherForecastResponse> replies;
    for (auto element : array) {
        ondemand::value reply;
        if (element.get(reply) != SUCCESS || !read(reply, replies.emplace_back())) return std::nullopt;
    }
    return replies;
}

}  // namespace

struct OnDemandFloor::Parts {
    simdjson::padded_string text;
    simdjson::ondemand::parser parser;
};

OnDemandFloor::OnDemandFloor(const std::string& text) : parts_(std::make_unique<Parts>()) {
    parts_->text = simdjson::padded_string(text);
}

OnDemandFloor::~OnDemandFloor() = default;

std::optional<std::vector<WeatherForecastResponse>> OnDemandFloor::read() {
    return decode(parts_->parser, parts_->text);
}
