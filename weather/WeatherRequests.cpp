/*
 * Builds the URL requests for the forecast, air-quality and backend services. The public builders
 * gather their query items and hand them to get, which reads the base address from the settings,
 * encodes the items and parses the result. Places are first joined into one text by placeQuery,
 * and dates are written by utcDateText, so both look the same in every request. Nothing is sent
 * here; the caller receives the request, or nothing if the address did not parse.
 */
#include "weather/WeatherRequests.h"

#include <cmath>

#include "platform/core/DateFormatter.h"
#include "platform/core/Locale.h"
#include "platform/core/NumberText.h"
#include "platform/core/Settings.h"
#include "platform/core/TimeZone.h"
#include "platform/json/Value.h"
#include "platform/net/URL.h"
#include "platform/net/URLComponents.h"

using platform::core::Date;
using platform::core::Settings;
using platform::net::URLQueryItem;
using platform::net::URLRequest;

namespace {

// The base address setting (ending in "/"), the path and the encoded query.
std::optional<URLRequest> get(const char* baseSetting, const std::string& path,
                              const std::vector<URLQueryItem>& items) {
    // Only the items are encoded. Base and path are joined as they stand, so the path must have no
    // leading slash and must already be fit for a URL.
    auto text = Settings::value(baseSetting) + path + "?" + platform::net::URLComponents::encodeQuery(items);
    auto url = platform::net::URL::parse(text);
    if (!url) return std::nullopt;
    return URLRequest(*url);
}

// Gives an empty text past the end, so a place with fewer than two texts can still be written
// without reading out of range.
std::string element(const WeatherRequests::Place& place, std::size_t index) {
    return index < place.size() ? place[index] : std::string();
}

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

// {"52.5", "13.4"} gives "52.5,13.4"; a place with only a latitude gives "52.5,", and an empty one
// gives ",".
std::string WeatherRequests::placeQuery(const Place& place) {
    return element(place, 0) + "," + element(place, 1);
}

std::string WeatherRequests::placeQuery(const std::vector<Place>& places) {
    std::string query;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The separator goes before each place but the first, so there is none at the end, and an
        // empty list gives an empty text.
        if (i) query += ";";
        query += placeQuery(places[i]);
    }
    return query;
}

std::optional<URLRequest> WeatherRequests::weatherApiCurrent(const std::string& latitude,
                                                             const std::string& longitude) {
    return get(
        "WEATHERAPI_BASE_URL", "v1/current.json",
        {{"key", Settings::value("WEATHERAPI_KEY")}, {"q", latitude + "," + longitude}, {"aqi", "yes"}});
}

std::string WeatherRequests::weatherApiCurrentBulkBody(const std::vector<Place>& places) {
    using platform::json::Value;
    Value locations = Value::array();
    for (std::size_t i = 0; i < places.size(); ++i) {
        Value place = Value::object();
        // Ids start at 1, so index 0 is sent as "1". WeatherReplies::weatherApiCurrentBulk
        // subtracts the 1 again; the two must change together.
        place.set("q", placeQuery(places[i])).set("custom_id", decimal(static_cast<std::int64_t>(i) + 1));
        locations.push(std::move(place));
    }
    Value body = Value::object();
    body.set("locations", std::move(locations));
    return body.pretty();
}

std::optional<URLRequest> WeatherRequests::weatherApiCurrentBulk(const std::vector<Place>& places) {
    // The address is the same as for a single place; "bulk" stands where the coordinates would be,
    // and the places travel in the body.
    auto request = get("WEATHERAPI_BASE_URL", "v1/current.json",
                       {{"key", Settings::value("WEATHERAPI_KEY")}, {"q", "bulk"}, {"aqi", "yes"}});
    if (!request) return std::nullopt;
    request->httpMethod = "POST";
    request->timeoutInterval = 60;
    // The header must match the body set below, which is JSON text.
    request->setValue("application/json; charset=utf-8", "Content-Type");
    request->httpBody = weatherApiCurrentBulkBody(places);
    return request;
}

std::optional<URLRequest> WeatherRequests::current(const std::string& query) {
    return get("WEATHERSTACK_BASE_URL", "current",
               {{"access_key", Settings::value("WEATHERSTACK_KEY")}, {"query", query}});
}

// The day count is sent as given, without a range check. The query may name one place or several
// joined by placeQuery.
std::optional<URLRequest> WeatherRequests::forecast(const std::string& query, std::int64_t days) {
    return get("WEATHERSTACK_BASE_URL", "forecast",
               {{"access_key", Settings::value("WEATHERSTACK_KEY")},
                {"query", query},
                {"forecast_days", decimal(days)},
                {"hourly", "1"},
                {"interval", "1"}});
}

std::optional<URLRequest> WeatherRequests::searchLocation(const std::string& text) {
    return get("WEATHERSTACK_BASE_URL", "autocomplete",
               {{"access_key", Settings::value("WEATHERSTACK_KEY")}, {"query", text}});
}

std::string WeatherRequests::utcDateText(Date date) {
    platform::core::DateFormatter formatter("yyyy-MM-dd HH:mm");
    // The fixed locale and time zone keep the device's own settings from changing the digits, the
    // calendar or the hour in the text.
    formatter.setLocale(platform::core::Locale::posix());
    formatter.setTimeZone(platform::core::TimeZone::gmt());
    return formatter.string(date);
}

std::string WeatherRequests::astroDate(const std::string& utcOffset, Date now) {
    // Text that does not parse falls back to 0, which leaves the place on UTC time.
    double hours = platform::core::NumberText::parseDouble(utcOffset).value_or(0);
    // Offsets that are no usable number count as 0, as do those beyond 64-bit whole hours.
    if (!std::isfinite(hours) || hours <= -9.2233720368547758e18 || hours >= 9.2233720368547758e18) hours = 0;
    // The instant itself is moved and then written as if it were UTC. For "5.5" the shift is 5.5 *
    // 3600 = 19800 seconds, so 12:00 UTC is written as 17:30; "-3" gives 09:00. Fractions of an
    // hour are kept.
    return utcDateText(now.addingTimeInterval(hours * 3600));
}

std::optional<URLRequest> WeatherRequests::astro(const std::string& apiVersion,
                                                 const std::vector<std::string>& utcOffsets,
                                                 const std::vector<Place>& places, Date now) {
    std::string dates;
    // One date is written per offset, all from the same instant, in the order of the offsets.
    for (std::size_t i = 0; i < utcOffsets.size(); ++i) {
        if (i) dates += ",";
        dates += astroDate(utcOffsets[i], now);
    }
    // The length counts the places, while the dates follow the offsets. The two lists are not
    // compared here, so the caller must pass them with equal length and in the same order.
    return get(
        "BACKEND_BASE_URL", "api/" + apiVersion + "/astro/index.php",
        {{"date", dates}, {"q", placeQuery(places)}, {"length", decimal(std::int64_t(places.size()))}});
}

// No offset is applied here, unlike in astro: the date must already be shifted to the place's
// clock if local time is wanted.
std::optional<URLRequest> WeatherRequests::astroDays(const std::string& apiVersion, Date date,
                                                     const Place& place, std::int64_t days) {
    return get("BACKEND_BASE_URL", "api/" + apiVersion + "/astro/days.php",
               {{"date", utcDateText(date)}, {"q", placeQuery(place)}, {"days", decimal(days)}});
}
