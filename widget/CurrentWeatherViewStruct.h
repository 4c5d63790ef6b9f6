#pragma once

#include <cstdint>
#include <string>

// What the current-conditions widget shows: the weather values as read, the condition image
// and localised text, and the two state flags the faces choose by.
struct CurrentWeatherViewStruct {
    std::string location_name;
    std::string image;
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
    std::int64_t is_current_location = 0;
    std::int64_t is_location_authorized = 0;
    std::int64_t is_network_error = 0;

    const std::string& id() const { return location_name; }
    friend bool operator==(const CurrentWeatherViewStruct&, const CurrentWeatherViewStruct&) = default;
};

// The placeholder's and the snapshots' record: "Rome", 30 degrees, "Clear".
CurrentWeatherViewStruct sampleCurrentWeather();
