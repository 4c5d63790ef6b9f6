/*
 * Decodes the forecast reply into nested records, from the whole reply down to single hours. The
 * three outer blocks are required and the fields inside them optional, so a sparse reply decodes
 * while a wrongly typed one does not. parseForecastWeather takes only the first day's maximum and
 * minimum from the result, yet a failure at any depth still turns its record into the unreadable
 * one.
 */
#include "widget/WeatherForecastResponse.h"

#include "platform/json/Object.h"

// An absent field leaves its optional unset and the chain goes on; a present field of another type
// ends it with false.
bool Current::decode(platform::json::Object& o, Current& out) {
    return o.optional("feelslike", out.feelslike) && o.optional("humidity", out.humidity) &&
           o.optional("precip", out.precip) && o.optional("pressure", out.pressure) &&
           o.optional("temperature", out.temperature) && o.optional("uv_index", out.uv_index) &&
           o.optional("visibility", out.visibility) && o.optional("weather_code", out.weather_code) &&
           o.optional("wind_degree", out.wind_degree) && o.optional("wind_speed", out.wind_speed) &&
           o.optional("is_day", out.is_day) && o.optional("wind_dir", out.wind_dir);
}

// Whole-number fields and decimal ones are kept apart by their member types, so moving a field
// between the two groups in the header changes which replies decode.
bool Hourly::decode(platform::json::Object& o, Hourly& out) {
    return o.optional("chanceoffog", out.chanceoffog) && o.optional("chanceoffrost", out.chanceoffrost) &&
           o.optional("chanceofhightemp", out.chanceofhightemp) &&
           o.optional("chanceofovercast", out.chanceofovercast) &&
           o.optional("chanceofrain", out.chanceofrain) && o.optional("chanceofremdry", out.chanceofremdry) &&
           o.optional("chanceofsnow", out.chanceofsnow) &&
           o.optional("chanceofsunshine", out.chanceofsunshine) &&
           o.optional("chanceofthunder", out.chanceofthunder) &&
           o.optional("chanceofwindy", out.chanceofwindy) && o.optional("cloudcover", out.cloudcover) &&
           o.optional("humidity", out.humidity) && o.optional("uv_index", out.uv_index) &&
           o.optional("weather_code", out.weather_code) && o.optional("wind_degree", out.wind_degree) &&
           o.optional("dewpoint", out.dewpoint) && o.optional("feelslike", out.feelslike) &&
           o.optional("heatindex", out.heatindex) && o.optional("precip", out.precip) &&
           o.optional("pressure", out.pressure) && o.optional("temperature", out.temperature) &&
           o.optional("visibility", out.visibility) && o.optional("wind_speed", out.wind_speed) &&
           o.optional("windchill", out.windchill) && o.optional("windgust", out.windgust) &&
           o.optional("time", out.time) && o.optional("wind_dir", out.wind_dir);
}

// The hours are decoded as part of the day, so one bad hour fails its day and with it the whole
// reply, although the widget shows no hourly values.
bool ForecastDay::decode(platform::json::Object& o, ForecastDay& out) {
    return o.optional("avgtemp", out.avgtemp) && o.optional("maxtemp", out.maxtemp) &&
           o.optional("mintemp", out.mintemp) && o.optional("sunhour", out.sunhour) &&
           o.optional("totalsnow", out.totalsnow) && o.optional("date", out.date) &&
           o.optional("date_epoch", out.date_epoch) && o.optional("uv_index", out.uv_index) &&
           o.optional("hourly", out.hourly);
}

// The members are keyed by date, so their names cannot be listed in advance; the values are
// collected instead. Their order matters because the parser takes the front one as the day to
// show.
bool Forecast::decode(platform::json::Object& o, Forecast& out) {
    return o.memberValues(out.days);
}

bool Location::decode(platform::json::Object& o, Location& out) {
    return o.optional("localtime", out.localtime) && o.optional("utc_offset", out.utc_offset);
}

// These blocks must be present, but an empty "forecast" object still passes and gives no days.
bool WeatherForecastResponse::decode(platform::json::Object& o, WeatherForecastResponse& out) {
    return o.required("current", out.current) && o.required("forecast", out.forecast) &&
           o.required("location", out.location);
}
