/*
 * Turns reply bodies into parallel lists in which the same index means the same place. Each
 * function decodes the body into a record type, returns nothing if that fails, and then reshapes
 * the record; single-place replies become lists of one, so callers handle one place and several
 * alike. Forecasts also pass through sortedDays, and bulk air quality is put back into request
 * order by id. The functions share no state.
 */
#include "weather/WeatherReplies.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/json/Decoder.h"
#include "weather/StratovaneAstro.h"
#include "weather/WeatherApiCurrent.h"
#include "weather/WeatherApiCurrentBulk.h"
#include "weather/WeatherForecastResponse.h"
#include "weather/WeatherResponse.h"

using platform::json::decode;
using platform::json::Tolerant;

std::vector<ForecastDay> WeatherReplies::sortedDays(const std::vector<ForecastDay>& days) {
    std::vector<ForecastDay> sorted;
    // Filtering comes first because the comparison below dereferences date_epoch without a check.
    for (const auto& day : days)
        if (day.date_epoch) sorted.push_back(day);
    // The stable sort keeps days with equal epochs in the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ForecastDay& a, const ForecastDay& b) {
        return *a.date_epoch < *b.date_epoch;
    });
    return sorted;
}

std::optional<Current> WeatherReplies::current(std::string_view body) {
    auto reply = decode<WeatherResponse>(body);
    if (!reply) return std::nullopt;
    return reply->current;
}

std::optional<WeatherReplies::CurrentArr> WeatherReplies::currentArr(std::string_view body) {
    auto reply = decode<WeatherResponse>(body);
    if (!reply) return std::nullopt;
    return CurrentArr{{reply->current}, {reply->location}};
}

std::optional<WeatherReplies::CurrentArr> WeatherReplies::currentArrMulti(std::string_view body) {
    // Tolerant keeps a bad element from failing the list; only a body that is no list at all gives
    // nothing here.
    auto replies = decode<std::vector<Tolerant<WeatherResponse>>>(body);
    if (!replies) return std::nullopt;
    CurrentArr values;
    for (auto& reply : *replies) {
        // An element that did not decode still adds a default record to both lists, so later
        // places keep their index.
        WeatherResponse one = reply.value.value_or(WeatherResponse{});
        values.current.push_back(std::move(one.current));
        values.location.push_back(std::move(one.location));
    }
    return values;
}

std::optional<WeatherReplies::ForecastArr> WeatherReplies::forecastArr(std::string_view body) {
    auto reply = decode<WeatherForecastResponse>(body);
    if (!reply) return std::nullopt;
    // The forecast is rebuilt from its sorted days alone.
    return ForecastArr{{reply->current}, {Forecast{sortedDays(reply->forecast.days)}}, {reply->location}};
}

std::optional<WeatherReplies::ForecastArr> WeatherReplies::forecastArrMulti(std::string_view body) {
    auto replies = decode<std::vector<Tolerant<WeatherForecastResponse>>>(body);
    if (!replies) return std::nullopt;
    ForecastArr values;
    for (auto& reply : *replies) {
        WeatherForecastResponse one = reply.value.value_or(WeatherForecastResponse{});
        values.current.push_back(std::move(one.current));
        values.forecast.push_back(Forecast{sortedDays(one.forecast.days)});
        values.location.push_back(std::move(one.location));
    }
    return values;
}

std::optional<WeatherReplies::AirQuality> WeatherReplies::weatherApiCurrent(std::string_view body) {
    auto reply = decode<WeatherApiCurrent>(body);
    if (!reply) return std::nullopt;
    return AirQuality{{reply->location}, {reply->current}};
}

std::optional<WeatherReplies::AirQuality> WeatherReplies::weatherApiCurrentBulk(std::string_view body,
                                                                                std::size_t placeCount) {
    auto reply = decode<WeatherApiCurrentBulk>(body);
    if (!reply) return std::nullopt;
    AirQuality values;
    // All slots exist and are empty before any entry is placed, so a place the reply leaves out
    // stays empty in both lists.
    values.location.resize(placeCount);
    values.current.resize(placeCount);
    for (const auto& entry : reply->bulk) {
        // An id that is missing or no decimal number belongs to no place.
        auto id = platform::core::NumberText::parseInteger(entry.query.custom_id.value_or("0"));
        // With three places, id "3" goes to slot 2, while "0" and "4" are skipped. The lower bound
        // is tested first, so the subtraction below cannot go under zero.
        if (!id || *id < 1 || static_cast<std::uint64_t>(*id) > placeCount) continue;
        auto slot = static_cast<std::size_t>(*id - 1);
        // Both lists are filled together, so testing one of them tells whether an earlier entry
        // took the slot.
        if (values.current[slot]) continue;
        values.location[slot] = entry.query.location;
        values.current[slot] = entry.query.current;
    }
    return values;
}

std::optional<std::vector<StratovaneAstroAstro>> WeatherReplies::astro(std::string_view body) {
    auto replies = decode<std::vector<StratovaneAstro>>(body);
    if (!replies) return std::nullopt;
    std::vector<StratovaneAstroAstro> values;
    // Unlike the forecast lists, one element that does not decode fails this whole list.
    values.reserve(replies->size());
    for (auto& reply : *replies) values.push_back(std::move(reply.astro));
    return values;
}

std::optional<StratovaneAstroDays> WeatherReplies::astroDays(std::string_view body) {
    return decode<StratovaneAstroDays>(body);
}

std::optional<SearchLocationResponse> WeatherReplies::searchLocation(std::string_view body) {
    return decode<SearchLocationResponse>(body);
}
