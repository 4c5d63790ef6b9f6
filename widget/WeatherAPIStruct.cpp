/*
 * Loads the weather for one pair of coordinates and turns the service's reply into the flat
 * records the widgets show. A fetch builds an address, downloads the body on the calling thread
 * and hands it to the matching parser, which decodes it and fills the record by position. Failures
 * come back as ordinary records with an error flag, so callers have no separate error path. The
 * condition functions at the end are independent of loading and map the service's codes to picture
 * names and localised texts.
 */
#include "widget/WeatherAPIStruct.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"
#include "platform/json/Decoder.h"
#include "platform/json/Object.h"
#include "platform/net/BlockingGet.h"
#include "widget/WeatherForecastResponse.h"
#include "widget/WidgetText.h"

namespace {

// The reply read as an object tree: exactly the values each parser takes.
struct CurrentConditionsTree {
    std::string is_day;
    std::int64_t weather_code = 0, feelslike = 0, humidity = 0;
    double precip = 0;
    std::int64_t pressure = 0, temperature = 0, uv_index = 0, visibility = 0, wind_degree = 0;
    std::string wind_dir;
    std::int64_t wind_speed = 0;
    std::vector<std::string> weather_descriptions;
    // The chain stops at the first field that fails, and one absent or wrongly typed field makes
    // the reply unreadable, so adding a field here also narrows what the parser accepts.
    static bool decode(platform::json::Object& o, CurrentConditionsTree& out) {
        return o.required("is_day", out.is_day) && o.required("weather_code", out.weather_code) &&
               o.required("feelslike", out.feelslike) && o.required("humidity", out.humidity) &&
               o.required("precip", out.precip) && o.required("pressure", out.pressure) &&
               o.required("temperature", out.temperature) && o.required("uv_index", out.uv_index) &&
               o.required("visibility", out.visibility) && o.required("wind_degree", out.wind_degree) &&
               o.required("wind_dir", out.wind_dir) && o.required("wind_speed", out.wind_speed) &&
               o.required("weather_descriptions", out.weather_descriptions);
    }
};

// The forecast record takes four values from the current block, so a reply lacking, say,
// "humidity" still passes this tree.
struct ForecastCurrentTree {
    std::string is_day;
    std::int64_t weather_code = 0, temperature = 0;
    std::vector<std::string> weather_descriptions;
    static bool decode(platform::json::Object& o, ForecastCurrentTree& out) {
        return o.required("is_day", out.is_day) && o.required("weather_code", out.weather_code) &&
               o.required("temperature", out.temperature) &&
               o.required("weather_descriptions", out.weather_descriptions);
    }
};

struct PlaceTree {
    std::string name;
    static bool decode(platform::json::Object& o, PlaceTree& out) { return o.required("name", out.name); }
};

// Both replies have the same outer shape, so the block type is the one thing that varies. The
// place name is required alongside it.
template <typename CurrentTree>
struct ReplyTree {
    CurrentTree current;
    PlaceTree location;
    static bool decode(platform::json::Object& o, ReplyTree& out) {
        return o.required("current", out.current) && o.required("location", out.location);
    }
};

// Only the exact text "no" means night; "yes", an empty text or "No" all count as day.
std::int64_t dayFlag(const std::string& text) {
    return text == "no" ? 0 : 1;
}

// An empty list is valid in a reply, and the dash stands in for its missing text.
std::string firstDescription(const std::vector<std::string>& descriptions) {
    return descriptions.empty() ? std::string("-") : descriptions.front();
}

// The whole part of a temperature, toward zero (12.7 gives 12, -3.6 gives -3).
std::int64_t truncated(std::optional<double> value) {
    // No value, infinity and NaN all become 0, because converting a non-finite double to an
    // integer is undefined.
    if (!value || !std::isfinite(*value)) return 0;
    const double whole = std::trunc(*value);
    // Slightly under the largest 64-bit signed value, about 9.223e18, so the cast below stays in
    // range. Values beyond the limit on either side give 0.
    constexpr double limit = 9.2e18;
    if (whole > limit || whole < -limit) return 0;
    return static_cast<std::int64_t>(whole);
}

// The body at `address`, or none when the address cannot be made or the transfer fails.
std::optional<std::string> download(const std::string& address) {
    auto url = platform::net::URL::parse(address);
    if (!url) return std::nullopt;  // no request, no line
    // An absent or unparsable setting gives a timeout of 60.0.
    const double timeout =
        platform::core::NumberText::parseDouble(platform::core::Settings::value("WIDGET_REQUEST_TIMEOUT"))
            .value_or(60.0);
    auto result = platform::net::blockingGet(*url, timeout);
    // An error discards the body even if some data arrived, so a partial transfer is not handed to
    // a parser.
    if (!result.data || result.error) {
        platform::core::Console::print("[ERROR] There is an unspecified error with the connection");
        return std::nullopt;
    }
    platform::core::Console::print("[CONNECTION] OK, data correctly downloaded");
    return result.data;
}

std::string serviceBase() {
    return platform::core::Settings::value("WEATHERSTACK_BASE_URL");
}
std::string serviceKey() {
    return platform::core::Settings::value("WEATHERSTACK_KEY");
}

// Service condition code -> icon code.
constexpr std::pair<int, int> kConditionTable[] = {
    {113, 1000}, {116, 1003}, {119, 1006}, {122, 1009}, {143, 1030}, {176, 1063}, {179, 1066}, {182, 1069},
    {185, 1072}, {200, 1087}, {227, 1114}, {230, 1117}, {248, 1135}, {260, 1147}, {263, 1150}, {266, 1153},
    {281, 1168}, {284, 1171}, {293, 1180}, {296, 1183}, {299, 1186}, {302, 1189}, {305, 1192}, {308, 1195},
    {311, 1198}, {314, 1201}, {317, 1204}, {320, 1207}, {323, 1210}, {326, 1213}, {329, 1216}, {332, 1219},
    {335, 1222}, {338, 1225}, {350, 1237}, {353, 1240}, {356, 1243}, {359, 1246}, {362, 1249}, {365, 1252},
    {368, 1255}, {371, 1258}, {374, 1261}, {377, 1264}, {386, 1273}, {389, 1276}, {392, 1279}, {395, 1282},
};

// The codes are searched in order and the first match is returned. Code 296 gives 1183, while 297
// gives none and leaves the fallback to the caller.
std::optional<int> iconCode(std::int64_t code) {
    for (auto [service, icon] : kConditionTable)
        if (service == code) return icon;
    return std::nullopt;
}

// Tests for 1 exactly, in line with the 0 or 1 that dayFlag produces; 2 would count as night.
std::string dayPart(std::int64_t is_day) {
    return is_day == 1 ? "_day" : "_night";
}

}  // namespace

std::string WeatherAPIStruct::currentWeatherAddress(const std::string& latitude,
                                                    const std::string& longitude) {
    // The query is latitude first, then longitude, parted by a comma. The base setting is joined
    // directly to "current", so it has to bring its own trailing slash.
    return serviceBase() + "current?access_key=" + serviceKey() + "&query=" + latitude + "," + longitude;
}

std::string WeatherAPIStruct::forecastWeatherAddress(const std::string& latitude,
                                                     const std::string& longitude) {
    // Asks for one forecast day, which matches parseForecastWeather taking its maximum and minimum
    // from the first day.
    return serviceBase() + "forecast?access_key=" + serviceKey() + "&query=" + latitude + "," + longitude +
           "&forecast_days=1&hourly=1&interval=1";
}

CurrentWeatherStruct WeatherAPIStruct::fetchCurrentWeather(const std::string& latitude,
                                                           const std::string& longitude) const {
    auto body = download(currentWeatherAddress(latitude, longitude));
    // An address that cannot be made and a failed transfer look the same here: both end in the
    // network-error record.
    if (!body) return networkErrorCurrentWeather();
    return parseCurrentWeather(*body);
}

ForecastWeatherStruct WeatherAPIStruct::fetchForecastWeather(const std::string& latitude,
                                                             const std::string& longitude) const {
    auto body = download(forecastWeatherAddress(latitude, longitude));
    if (!body) return networkErrorForecastWeather();
    return parseForecastWeather(*body);
}

CurrentWeatherStruct WeatherAPIStruct::parseCurrentWeather(std::string_view body) const {
    auto tree = platform::json::decode<ReplyTree<CurrentConditionsTree>>(body);
    // The unreadable case borrows the placeholder values of the network-error record and changes
    // the flag to 2, which faceState maps to the provider screen instead of the network one.
    if (!tree) {
        CurrentWeatherStruct unreadable = networkErrorCurrentWeather();
        unreadable.is_network_error = 2;
        return unreadable;
    }
    const CurrentConditionsTree& c = tree->current;
    const std::int64_t is_day = dayFlag(c.is_day);
    // The values are matched by position, so this order has to follow the record's members. The UV
    // index is forced to 0 at night whatever the reply says, and the final 0 marks a reply that
    // was read.
    return {is_day,
            c.weather_code,
            c.feelslike,
            c.humidity,
            c.precip,
            c.pressure,
            c.temperature,
            is_day == 0 ? 0 : c.uv_index,
            c.visibility,
            c.wind_degree,
            c.wind_dir,
            c.wind_speed,
            firstDescription(c.weather_descriptions),
            tree->location.name,
            0};
}

ForecastWeatherStruct WeatherAPIStruct::parseForecastWeather(std::string_view body) const {
    auto tree = platform::json::decode<ReplyTree<ForecastCurrentTree>>(body);
    // The body is decoded a second time for the day records, and only if the first pass succeeded.
    // Both passes must succeed: the first supplies the required current values and place name, the
    // second the forecast days.
    auto records = tree ? platform::json::decode<WeatherForecastResponse>(body) : std::nullopt;
    if (!tree || !records) {
        ForecastWeatherStruct unreadable = networkErrorForecastWeather();
        unreadable.is_network_error = 2;
        return unreadable;
    }
    const ForecastCurrentTree& c = tree->current;
    std::optional<double> maximum, minimum;
    // An empty forecast object is still a readable reply. Both temperatures then stay unset and
    // come out of truncated as 0.
    if (!records->forecast.days.empty()) {
        maximum = records->forecast.days.front().maxtemp;
        minimum = records->forecast.days.front().mintemp;
    }
    // Positional again, with the maximum before the minimum. A day with maxtemp 12.7 and mintemp
    // -3.6 gives 12 and -3.
    return {
        dayFlag(c.is_day),   c.weather_code,     c.temperature,      firstDescription(c.weather_descriptions),
        tree->location.name, truncated(maximum), truncated(minimum), 0};
}

std::string WeatherAPIStruct::conditionIconName(std::int64_t code, std::int64_t is_day) {
    auto icon = iconCode(code);
    // An unknown code ignores the time of day and gives the day picture even at night.
    if (!icon) return "1000_day";
    return std::to_string(*icon) + dayPart(is_day);
}

// Uses the same table and suffix as conditionIconName, so the picture and the text agree: code 113
// with is_day 1 gives "condition_code_1000_day" and "1000_day".
std::string WeatherAPIStruct::conditionKey(std::int64_t code, std::int64_t is_day) {
    auto icon = iconCode(code);
    if (!icon) return "condition_code_0000_day";
    return "condition_code_" + std::to_string(*icon) + dayPart(is_day);
}

std::string WeatherAPIStruct::conditionDescription(std::int64_t code, std::int64_t is_day) {
    return localize(conditionKey(code, is_day), "Condition Code");
}
