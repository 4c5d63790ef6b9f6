#pragma once

#include <array>
#include <cstdint>

// The kind ids of the dashboard's cards (`id_components`); 28 names no card. Beside them, the
// table of what each kind is (`CardKind::table`): the height class of its frame on the dashboard,
// the skins it takes, whether it draws the place's sun and moon events, and whether the component
// picker's essentials switch chooses it. The dashboard's cards and cells, the loading chain, the
// instrument pages, the picker and the tests name kinds and skins here and read the table; a new
// kind is one more id and one more row (dashboard/README.md lists the rest).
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

    // The five height classes of the dashboard's frames; the page grid gives each its height.
    enum class Height { sensors, instruments, currentObservations, hourlyForecast, dailyForecast };

    // Which skin ids a kind draws: every id in its standard drawing; the standard skin alone; or
    // the standard skin and its edition (`Facts::edition`) in the edition's drawing. A kind shows
    // nothing for a skin it does not take.
    enum class Skins { any, standardOnly, standardOrEdition };

    // One row of the table.
    struct Facts {
        std::int64_t kind;
        Height height;
        Skins skins;
        std::int64_t edition;  // the edition's skin id, for `standardOrEdition`; else the standard's
        bool sunAndMoon;       // drawn from the place's sun and moon events
        bool essential;        // chosen by the component picker's essentials switch

        // Whether the kind draws skin `skin` at all.
        constexpr bool takes(std::int64_t skin) const {
            switch (skins) {
                case Skins::any:
                    return true;
                case Skins::standardOnly:
                    return skin == standardSkin;
                case Skins::standardOrEdition:
                    return skin == standardSkin || skin == edition;
            }
            return false;
        }
        // Whether skin `skin` is drawn as the kind's edition.
        constexpr bool isEdition(std::int64_t skin) const {
            return skins == Skins::standardOrEdition && skin == edition;
        }
    };

    // Every kind with a view, in id order: kind, height class, skins, edition, sun and moon,
    // essential.
    static constexpr std::array<Facts, 28> table{{
        {temperature, Height::sensors, Skins::any, standardSkin, false, false},
        {barometer, Height::instruments, Skins::standardOnly, standardSkin, false, true},
        {pressure, Height::sensors, Skins::any, standardSkin, false, false},
        {humidity, Height::sensors, Skins::any, standardSkin, false, false},
        {hygrometer, Height::instruments, Skins::standardOrEdition, hygrometerEdition, false, true},
        {sky, Height::instruments, Skins::any, standardSkin, false, true},
        {uvIndex, Height::sensors, Skins::any, standardSkin, false, false},
        {sunrise, Height::sensors, Skins::any, standardSkin, false, false},
        {sunset, Height::sensors, Skins::any, standardSkin, false, false},
        {thermometer, Height::instruments, Skins::standardOnly, standardSkin, false, true},
        {uvMeter, Height::instruments, Skins::standardOrEdition, uvMeterEdition, false, true},
        {sun, Height::instruments, Skins::standardOrEdition, sunEdition, true, true},
        {moon, Height::instruments, Skins::any, standardSkin, true, true},
        {wind, Height::sensors, Skins::any, standardSkin, false, false},
        {rain, Height::sensors, Skins::any, standardSkin, false, false},
        {anemometer, Height::instruments, Skins::standardOrEdition, anemometerEdition, false, true},
        {simpleObservations, Height::currentObservations, Skins::standardOnly, standardSkin, false, false},
        {complexObservations, Height::currentObservations, Skins::standardOnly, standardSkin, false, true},
        {hourlyForecast, Height::hourlyForecast, Skins::any, standardSkin, false, true},
        {dailyForecast, Height::dailyForecast, Skins::any, standardSkin, false, true},
        {pluviometer, Height::instruments, Skins::standardOrEdition, pluviometerEdition, false, true},
        {clock, Height::instruments, Skins::any, standardSkin, false, true},
        {twilight, Height::instruments, Skins::any, standardSkin, true, true},
        {map, Height::currentObservations, Skins::any, standardSkin, false, true},
        {visibility, Height::instruments, Skins::any, standardSkin, false, true},
        {photography, Height::instruments, Skins::any, standardSkin, true, true},
        {airQuality, Height::instruments, Skins::any, standardSkin, false, true},
        {compass, Height::instruments, Skins::any, standardSkin, false, true},
    }};

    // The row of kind `kind`, or null for an id that names no card.
    static constexpr const Facts* factsOf(std::int64_t kind) {
        for (const Facts& row : table)
            if (row.kind == kind) return &row;
        return nullptr;
    }
};
