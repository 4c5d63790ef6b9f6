#pragma once

#include <cstdint>
#include <string>

// Current conditions of one place as the widget's weather client reads them. Values are in the
// service's default metric units. `is_network_error`: 0 read, 1 no reply, 2 unreadable reply.
struct CurrentWeatherStruct {
    std::int64_t is_day = 1;
    std::int64_t weather_code = 0;
    std::int64_t feelslike = 0;
    std::int64_t humidity = 0;
    double precip = 0.0;
    std::int64_t pressure = 0;
    std::int64_t temperature = 0;
    std::int64_t uv_index = 0;
    std::int64_t visibility = 0;
    std::int64_t wind_degree = 0;
    std::string wind_dir;
    std::int64_t wind_speed = 0;
    std::string weather_description;
    std::string location_name;
    std::int64_t is_network_error = 0;

    friend bool operator==(const CurrentWeatherStruct&, const CurrentWeatherStruct&) = default;
};

// The record of a widget whose location updates are not allowed, and of a transfer that failed.
CurrentWeatherStruct blankCurrentWeather();
CurrentWeatherStruct networkErrorCurrentWeather();
