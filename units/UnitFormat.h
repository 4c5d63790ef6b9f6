#pragma once

#include <concepts>
#include <cstdint>

// The one place of the app's unit conversions and unit texts. The services send Celsius,
// kilometres, km/h, millibar and millimetres; the screens show the user's unit.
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
    // The unit after a temperature for a temperature option (1 Celsius, 2 Fahrenheit,
    // 3 Kelvin): "°C", "°F", "K"; "°C" for any other.
    static const char* temperatureSymbol(std::int64_t option);

    // Distance, from kilometres.
    template <std::floating_point T>
    static T miles(T kilometres) {
        return kilometres * T(kMilesPerKilometre);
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
    // "mm" or "in" for a precipitation option (14, 15); "mm" for any other.
    static const char* precipitationSymbol(std::int64_t option);

  private:
    static constexpr double kMilesPerKilometre = 0.621371;
};
