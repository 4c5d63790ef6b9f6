#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "widget/CurrentWeatherStruct.h"
#include "widget/ForecastWeatherStruct.h"

// The widget's own weather client, straight to the weather service, and its condition tables.
// Stateless: every call starts from nothing. A load never fails outward: the record's
// `is_network_error` tells the outcome (0 read, 1 no reply, 2 unreadable reply).
struct WeatherAPIStruct {
    // One blocking request each, on the calling thread; latitude and longitude go into the
    // address unchanged.
    CurrentWeatherStruct fetchCurrentWeather(const std::string& latitude, const std::string& longitude) const;
    ForecastWeatherStruct fetchForecastWeather(const std::string& latitude,
                                               const std::string& longitude) const;

    CurrentWeatherStruct parseCurrentWeather(std::string_view body) const;
    ForecastWeatherStruct parseForecastWeather(std::string_view body) const;

    // The request addresses (the service base address and key are build settings).
    static std::string currentWeatherAddress(const std::string& latitude, const std::string& longitude);
    static std::string forecastWeatherAddress(const std::string& latitude, const std::string& longitude);

    // The picture ("1183_night") and the localised text of a service condition code by day
    // (`is_day` 1) or night (any other value); a code outside the table gives "1000_day" and the
    // text of "condition_code_0000_day".
    static std::string conditionIconName(std::int64_t code, std::int64_t is_day);
    static std::string conditionDescription(std::int64_t code, std::int64_t is_day);
    // The text key conditionDescription looks up.
    static std::string conditionKey(std::int64_t code, std::int64_t is_day);
};
