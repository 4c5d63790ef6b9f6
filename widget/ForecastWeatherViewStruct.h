#pragma once

#include <cstdint>
#include <string>

// What the forecast widget shows. The initialiser takes the two temperatures before the error
// flag, although the flag is stored before them.
struct ForecastWeatherViewStruct {
    std::string location_name;
    std::string image;
    std::int64_t temperature = 0;
    std::string weather_description;
    std::int64_t is_current_location = 0;
    std::int64_t is_location_authorized = 0;
    std::int64_t is_network_error = 0;
    std::int64_t forecast_today_max_temp = 0;
    std::int64_t forecast_today_min_temp = 0;

    ForecastWeatherViewStruct() = default;
    ForecastWeatherViewStruct(std::string location_name, std::string image, std::int64_t temperature,
                              std::string weather_description, std::int64_t is_current_location,
                              std::int64_t is_location_authorized, std::int64_t forecast_today_max_temp,
                              std::int64_t forecast_today_min_temp, std::int64_t is_network_error)
        : location_name(std::move(location_name)),
          image(std::move(image)),
          temperature(temperature),
          weather_description(std::move(weather_description)),
          is_current_location(is_current_location),
          is_location_authorized(is_location_authorized),
          is_network_error(is_network_error),
          forecast_today_max_temp(forecast_today_max_temp),
          forecast_today_min_temp(forecast_today_min_temp) {}

    const std::string& id() const { return location_name; }
    friend bool operator==(const ForecastWeatherViewStruct&, const ForecastWeatherViewStruct&) = default;
};

ForecastWeatherViewStruct sampleWeather();
