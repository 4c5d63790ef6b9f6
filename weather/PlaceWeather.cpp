// The texts of one place's weather, each formatted once from its reply.
#include "weather/PlaceWeather.h"

#include <cstdint>

#include "platform/core/NumberText.h"

using platform::core::NumberText;

namespace {

// A number written with a one-argument printf format in the C locale; an absent one as 0.
std::string number(const char* format, std::optional<double> value) {
    return NumberText::format(format, value.value_or(0));
}
// Overload for float fields, widened to double because that is what a printf floating-point
// conversion reads.
std::string number(const char* format, std::optional<float> value) {
    return NumberText::format(format, static_cast<double>(value.value_or(0)));
}
std::string integer(std::optional<std::int64_t> value) {
    return NumberText::format("%i", value.value_or(0));
}

// A text that holds a number, written again with a format. An absent text counts as "0"; one that
// is not wholly a number (blanks, a unit, "+05:30") as 0.
std::string numberText(const char* format, const std::optional<std::string>& text) {
    // Two fallbacks in turn: the inner one covers an absent text, the outer one a failed parse.
    // With "%.3f", "41.9" becomes "41.900" and a missing text "0.000".
    return NumberText::format(format, NumberText::parseDouble(text.value_or("0")).value_or(0));
}

// Only an absent value takes the fallback; an empty text that was sent stays empty.
std::string text(const std::optional<std::string>& value, const char* fallback) {
    return value ? *value : std::string(fallback);
}

}  // namespace

// Anything but the exact text "yes" counts as night, an absent flag included, and then `uv_index`
// is "0" whatever was sent: 3.0 reads "3" by day and "0" by night. The initialisers here and in
// the functions below must follow the order in which the header declares the members, as C++
// requires.
PlaceWeather::Conditions PlaceWeather::Conditions::of(const Current& c) {
    const bool day = c.is_day && *c.is_day == "yes";
    return {
        .temperature = number("%.0f", c.temperature),
        .feelslike = number("%.0f", c.feelslike),
        .humidity = number("%.0f", c.humidity),
        .is_day = day ? "1" : "0",
        .pressure = number("%.0f", c.pressure),
        .wind_degree = number("%.0f", c.wind_degree),
        .wind_dir = text(c.wind_dir, ""),
        .wind_speed = number("%.0f", c.wind_speed),
        .precip = number("%.1f", c.precip),
        .uv_index = day ? number("%.0f", c.uv_index) : std::string("0"),
        .visibility = number("%.0f", c.visibility),
        .weather_code = number("%.0f", c.weather_code),
    };
}

// The clock text and zone name pass through unparsed, while the offset and coordinates are
// rewritten to fixed decimals: an offset of "2" becomes "2.0" and a latitude of "45.46427" becomes
// "45.464".
PlaceWeather::Position PlaceWeather::Position::of(const Location& l) {
    return {
        .localtime = text(l.localtime, "2000-01-01 00:00"),
        .timezone_id = text(l.timezone_id, "Europe/Rome"),
        .utc_offset = numberText("%.1f", l.utc_offset),
        .lat = numberText("%.3f", l.lat),
        .lon = numberText("%.3f", l.lon),
    };
}

// Copies each text without checking its form, so a defaulted "00:00" looks the same as an event
// sent for midnight.
PlaceWeather::Events PlaceWeather::Events::of(const StratovaneAstroAstro& a) {
    return {
        .sunrise_end = text(a.sunriseEnd, "00:00"),
        .sunrise = text(a.sunrise, "00:00"),
        .dawn = text(a.dawn, "00:00"),
        .nautical_dawn = text(a.nauticalDawn, "00:00"),
        .night_end = text(a.nightEnd, "00:00"),
        .golden_hour = text(a.goldenHour, "00:00"),
        .golden_hour_end = text(a.goldenHourEnd, "00:00"),
        .sunset_start = text(a.sunsetStart, "00:00"),
        .sunset = text(a.sunset, "00:00"),
        .dusk = text(a.dusk, "00:00"),
        .nautical_dusk = text(a.nauticalDusk, "00:00"),
        .night = text(a.night, "00:00"),
        .solar_noon = text(a.solarNoon, "00:00"),
        .nadir = text(a.nadir, "00:00"),
        .moon_fraction = text(a.moon_fraction, "0"),
        .moon_phase = text(a.moon_phase, "0"),
        .moon_distance = text(a.moon_distance, "0"),
        .moon_rise = text(a.moon_rise, "00:00"),
        .moon_set = text(a.moon_set, "00:00"),
    };
}

PlaceWeather::AirQuality PlaceWeather::AirQuality::of(const std::optional<WeatherApiCurrentCurrent>& slot) {
    // A named object, because the reference below needs something that lives until the return when
    // the slot is empty. Both branches are const objects of one type, so choosing between them
    // copies nothing, and one list of formats serves both cases.
    const WeatherApiCurrentCurrentAirQuality none{};
    const WeatherApiCurrentCurrentAirQuality& air = slot ? slot->air_quality : none;
    return {
        .co = number("%.1f", air.co),
        .no2 = number("%.1f", air.no2),
        .o3 = number("%.1f", air.o3),
        .so2 = number("%.1f", air.so2),
        .pm2_5 = number("%.1f", air.pm2_5),
        .pm10 = number("%.1f", air.pm10),
        .us_epa_index = integer(air.us_epa_index),
        .gb_defra_index = integer(air.gb_defra_index),
    };
}
