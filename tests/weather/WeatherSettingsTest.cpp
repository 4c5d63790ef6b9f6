/*
 * Checks that separate settings objects both start with ten forecast days, and that subscribing
 * hands over the current value at once.
 */
#include <gtest/gtest.h>

#include "weather/WeatherSettings.h"

TEST(WeatherSettingsTest, ForecastLengthIsTenDays) {
    WeatherSettings first, second;
    EXPECT_EQ(first.weather_forecast_days.get(), 10);
    EXPECT_EQ(second.weather_forecast_days.get(), 10);
    std::int64_t seen = 0;
    auto subscription = first.weather_forecast_days.sink([&](std::int64_t days) { seen = days; });
    EXPECT_EQ(seen, 10);
}
