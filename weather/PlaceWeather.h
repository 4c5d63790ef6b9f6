#pragma once

#include <optional>
#include <string>
#include <vector>

#include "weather/Current.h"
#include "weather/ForecastDays.h"
#include "weather/Location.h"
#include "weather/StratovaneAstroAstro.h"
#include "weather/WeatherApiCurrentCurrent.h"

// One place's weather as the weather tab shows it: each part as texts in metric units, formatted
// once from the replies. A part the replies had nothing for is absent. Records compare by value,
// so a screen sees at a glance whether a place's weather changed.
struct PlaceWeather {
    // The current conditions ("%.0f" unless noted; an absent number reads as 0).
    struct Conditions {
        std::string temperature, feelslike, humidity;
        std::string is_day;  // "1" for exactly "yes", else "0"
        std::string pressure, wind_degree;
        std::string wind_dir;  // as sent, "" when absent
        std::string wind_speed;
        std::string precip;    // "%.1f"
        std::string uv_index;  // "0" by night
        std::string visibility, weather_code;

        static Conditions of(const Current& current);
        friend bool operator==(const Conditions&, const Conditions&) = default;
    };
    // Where and when the place is.
    struct Position {
        std::string localtime;    // "yyyy-MM-dd HH:mm", default "2000-01-01 00:00"
        std::string timezone_id;  // default "Europe/Rome"
        std::string utc_offset;   // hours, "%.1f" of the text's number
        std::string lat, lon;     // "%.3f"

        static Position of(const Location& location);
        friend bool operator==(const Position&, const Position&) = default;
    };
    // The sun and moon events of the place's day as sent; times default to "00:00", moon numbers
    // to "0".
    struct Events {
        std::string sunrise_end, sunrise, dawn, nautical_dawn, night_end, golden_hour, golden_hour_end,
            sunset_start, sunset, dusk, nautical_dusk, night, solar_noon, nadir;
        std::string moon_fraction, moon_phase, moon_distance, moon_rise, moon_set;

        static Events of(const StratovaneAstroAstro& astro);
        friend bool operator==(const Events&, const Events&) = default;
    };
    // Air quality: concentrations "%.1f", indexes "%i"; a place the service had no entry for
    // reads 0.0 and 0.
    struct AirQuality {
        std::string co, no2, o3, so2, pm2_5, pm10, us_epa_index, gb_defra_index;

        static AirQuality of(const std::optional<WeatherApiCurrentCurrent>& current);
        friend bool operator==(const AirQuality&, const AirQuality&) = default;
    };

    std::optional<Conditions> current;
    std::optional<ForecastDays> days;  // ascending date, with their hours
    std::optional<Position> position;
    std::optional<Events> events;
    std::optional<AirQuality> airQuality;

    friend bool operator==(const PlaceWeather&, const PlaceWeather&) = default;
};
