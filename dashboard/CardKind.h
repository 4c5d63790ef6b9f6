#pragma once

#include <cstdint>

// The kind ids of the dashboard's cards (`id_components`); 28 names no card.
struct CardKind {
    static constexpr std::int64_t temperature = 1;
    static constexpr std::int64_t barometer = 2;
    static constexpr std::int64_t pressure = 3;
    static constexpr std::int64_t humidity = 4;
    static constexpr std::int64_t hygrometer = 5;
    static constexpr std::int64_t sky = 6;
    static constexpr std::int64_t uvIndex = 7;
    static constexpr std::int64_t sunrise = 8;
    static constexpr std::int64_t sunset = 9;
    static constexpr std::int64_t thermometer = 10;
    static constexpr std::int64_t uvMeter = 11;
    static constexpr std::int64_t sun = 12;
    static constexpr std::int64_t moon = 13;
    static constexpr std::int64_t wind = 14;
    static constexpr std::int64_t rain = 15;
    static constexpr std::int64_t anemometer = 16;
    static constexpr std::int64_t simpleObservations = 17;
    static constexpr std::int64_t complexObservations = 18;
    static constexpr std::int64_t hourlyForecast = 19;
    static constexpr std::int64_t dailyForecast = 20;
    static constexpr std::int64_t pluviometer = 21;
    static constexpr std::int64_t clock = 22;
    static constexpr std::int64_t twilight = 23;
    static constexpr std::int64_t map = 24;
    static constexpr std::int64_t visibility = 25;
    static constexpr std::int64_t photography = 26;
    static constexpr std::int64_t airQuality = 27;
    static constexpr std::int64_t compass = 29;

    // The skin ids (`id_skin`): the standard drawing of every kind, and one edition each.
    static constexpr std::int64_t standardSkin = 0;
    static constexpr std::int64_t sunEdition = 1;
    static constexpr std::int64_t hygrometerEdition = 2;
    static constexpr std::int64_t uvMeterEdition = 3;
    static constexpr std::int64_t anemometerEdition = 4;
    static constexpr std::int64_t pluviometerEdition = 5;
};
