#pragma once

#include <concepts>
#include <cstdint>

#include "units/UnitCategory.h"

// The app's unit conversions and unit symbols. The services send Celsius, kilometres, km/h,
// millibar and millimetres; the screens show the user's unit, named by its option id
// (`UnitOption`). Each conversion comes twice: by the unit ("fahrenheit") and by the option
// ("temperature(celsius, option)"), the latter the value itself for the category's default or
// an option that is not the category's. What a screen writes around a value (its decimals, a
// dial, a scale's floor) is the screen's own, in its instrument's unit table keyed by option id
// (see `unitEntry` in units/UnitCategory.h); the localised unit texts ("km/h", "Bft") are
// string keys, `speedKey` for the wind.
//
// A conversion works in the precision of its argument: a double in double arithmetic, a float
// in float arithmetic with the constants rounded to floats, as the screens have always worked
// them. The two give other last digits near a rounding edge ("%.1f" of 47.878 km in miles is
// 29.8 in double and 29.7 in float), so a screen keeps the precision it reads its value in.
struct UnitFormat {
    // Temperature, from Celsius.
    template <std::floating_point T>
    static T fahrenheit(T celsius) {
        const T scaled = celsius * T(1.8);  // rounded to T before the offset
        return scaled + T(32);
    }
    template <std::floating_point T>
    static T kelvin(T celsius) {
        return celsius + T(273.15);
    }
    template <std::floating_point T>
    static T temperature(T celsius, std::int64_t option) {
        if (option == UnitOption::fahrenheit) return fahrenheit(celsius);
        if (option == UnitOption::kelvin) return kelvin(celsius);
        return celsius;
    }
    // The unit after a temperature for a temperature option (1 Celsius, 2 Fahrenheit,
    // 3 Kelvin): "°C", "°F", "K"; "°C" for any other.
    static const char* temperatureSymbol(std::int64_t option);

    // Distance, from kilometres.
    template <std::floating_point T>
    static T miles(T kilometres) {
        return kilometres * T(kMilesPerKilometre);
    }
    template <std::floating_point T>
    static T distance(T kilometres, std::int64_t option) {
        return option == UnitOption::miles ? miles(kilometres) : kilometres;
    }
    // "km" or "mi" for a distance option (10, 11); "km" for any other.
    static const char* distanceSymbol(std::int64_t option);

    // Speed, from km/h.
    template <std::floating_point T>
    static T milesPerHour(T kmh) {
        return kmh * T(kMilesPerKilometre);
    }
    template <std::floating_point T>
    static T metresPerSecond(T kmh) {
        return kmh * T(0.277778);
    }
    template <std::floating_point T>
    static T knots(T kmh) {
        return kmh * T(0.539957);
    }
    // The Beaufort class is no conversion but a scale read from knots (the anemometer's): km/h
    // stays for it here.
    template <std::floating_point T>
    static T speed(T kmh, std::int64_t option) {
        if (option == UnitOption::mph) return milesPerHour(kmh);
        if (option == UnitOption::metresPerSecond) return metresPerSecond(kmh);
        if (option == UnitOption::knots) return knots(kmh);
        return kmh;
    }
    // The string key of a wind option's unit text (16 km/h ... 20 Beaufort; km/h for any other).
    static const char* speedKey(std::int64_t option);

    // Pressure, from millibar (a hectopascal is a millibar; a torr is taken as a millimetre of
    // mercury).
    template <std::floating_point T>
    static T inchesOfMercury(T millibar) {
        return millibar * T(0.02952998751);
    }
    template <std::floating_point T>
    static T millimetresOfMercury(T millibar) {
        return millibar / T(1.33322);
    }
    template <std::floating_point T>
    static T kilopascal(T millibar) {
        return millibar / T(10);
    }
    template <std::floating_point T>
    static T pressure(T millibar, std::int64_t option) {
        if (option == UnitOption::inchesOfMercury) return inchesOfMercury(millibar);
        if (option == UnitOption::millimetresOfMercury || option == UnitOption::torr)
            return millimetresOfMercury(millibar);
        if (option == UnitOption::kilopascal) return kilopascal(millibar);
        return millibar;
    }
    // "mBar", "inHg", "mmHg", "hPa", "kPa", "torr" for a pressure option (4 to 9); "mBar" for
    // any other.
    static const char* pressureSymbol(std::int64_t option);

    // Precipitation, from millimetres.
    template <std::floating_point T>
    static T inches(T millimetres) {
        return millimetres * T(0.0393701);
    }
    template <std::floating_point T>
    static T centimetres(T millimetres) {
        return millimetres / T(10);
    }
    template <std::floating_point T>
    static T precipitation(T millimetres, std::int64_t option) {
        return option == UnitOption::inches ? inches(millimetres) : millimetres;
    }
    // "mm" or "in" for a precipitation option (14, 15); "mm" for any other.
    static const char* precipitationSymbol(std::int64_t option);

  private:
    static constexpr double kMilesPerKilometre = 0.621371;
};
