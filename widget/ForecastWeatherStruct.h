#pragma once

#include <cstdint>
#include <string>

// Today's forecast of one place as the widget's weather client reads it.
struct ForecastWeatherStruct {
    std::int64_t is_day = 1;
    std::int64_t weather_code = 0;
    std::int64_t temperature = 0;
    std::string weather_description;
    std::string location_name;
    std::int64_t forecast_today_max_temp = 0;
    std::int64_t forecast_today_min_temp = 0;
    std::int64_t is_network_error = 0;

    friend bool operator==(const ForecastWeatherStruct&, const ForecastWeatherStruct&) = default;
};

ForecastWeatherStruct blankForecastWeather();
ForecastWeatherStruct networkErrorForecastWeather();
