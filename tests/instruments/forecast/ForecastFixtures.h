#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "weather/ForecastDay.h"

// Forecast days as the weather tab hands them to the forecast cards.
namespace forecast_fixtures {

// An hour with a condition code, a chance of rain (percent) and a temperature (°C).
inline Hourly hour(std::optional<std::int64_t> code, std::optional<std::int64_t> chance = 0,
                   std::optional<double> temperature = 20) {
    Hourly h;
    h.weather_code = code;
    h.chanceofrain = chance;
    h.temperature = temperature;
    return h;
}

// A day of 24 hours of one code, with its lowest and highest temperature.
inline ForecastDay day(double low, double high, std::int64_t code = 113) {
    ForecastDay d;
    d.mintemp = low;
    d.maxtemp = high;
    std::vector<Hourly> hours;
    for (int h = 0; h < 24; ++h) hours.push_back(hour(code, h % 3 == 0 ? 0 : 10 * (h % 10), 10 + h * 0.5));
    d.hourly = hours;
    return d;
}

// `count` days of varied ranges and conditions.
inline std::vector<ForecastDay> days(std::size_t count = 10) {
    const double lows[] = {5, 3, 7, 4, 6, 8, 2, 9, 5, 4, 6, 3};
    const double highs[] = {15, 12, 17, 20, 16, 18, 11, 19, 14, 13, 16, 12};
    const std::int64_t codes[] = {113, 116, 176, 119, 113, 302, 116, 200, 338, 113, 116, 119};
    std::vector<ForecastDay> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(day(lows[i % 12], highs[i % 12], codes[i % 12]));
    return list;
}

}  // namespace forecast_fixtures
