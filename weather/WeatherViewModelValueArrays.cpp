// The per-place texts of WeatherViewModel: each read builds a new array from
// one stored field, element i from element i of the source and nothing else.

#include <cstdint>
#include <type_traits>

#include "platform/core/NumberText.h"
#include "weather/WeatherViewModel.h"

using platform::core::NumberText;

namespace {

template <class Source, class Make>
std::vector<std::string> texts(const std::vector<Source>& source, Make make) {
    std::vector<std::string> out;
    out.reserve(source.size());
    for (const auto& element : source) out.push_back(make(element));
    return out;
}

// A number written with a one-argument printf format in the C locale; an absent one as 0.
std::string number(const char* format, std::optional<double> value) {
    return NumberText::format(format, value.value_or(0));
}
std::string number(const char* format, std::optional<float> value) {
    return NumberText::format(format, static_cast<double>(value.value_or(0)));
}
std::string integer(std::optional<std::int64_t> value) {
    return NumberText::format("%i", value.value_or(0));
}

// A text that holds a number, written again with a format. An absent text
// counts as "0"; one that is not wholly a number (blanks, a unit, "+05:30") as 0.
std::string numberText(const char* format, const std::optional<std::string>& text) {
    return NumberText::format(format, NumberText::parseDouble(text.value_or("0")).value_or(0));
}

std::string text(const std::optional<std::string>& value, const char* fallback) {
    return value ? *value : std::string(fallback);
}

// The air-quality values of a slot; an empty slot reads as absent values.
const WeatherApiCurrentCurrentAirQuality& air(const std::optional<WeatherApiCurrentCurrent>& slot) {
    static const WeatherApiCurrentCurrentAirQuality kNone{};
    return slot ? slot->air_quality : kNone;
}

std::vector<std::string> numbers(const std::vector<Current>& source, std::optional<double> Current::*field,
                                 const char* format) {
    return texts(source, [&](const Current& c) { return number(format, c.*field); });
}

std::vector<std::string> events(const std::vector<StratovaneAstroAstro>& source,
                                std::optional<std::string> StratovaneAstroAstro::*field,
                                const char* fallback) {
    return texts(source, [&](const StratovaneAstroAstro& a) { return text(a.*field, fallback); });
}

template <class Value>
std::vector<std::string> airValues(const std::vector<std::optional<WeatherApiCurrentCurrent>>& source,
                                   std::optional<Value> WeatherApiCurrentCurrentAirQuality::*field) {
    return texts(source, [&](const std::optional<WeatherApiCurrentCurrent>& slot) {
        if constexpr (std::is_same_v<Value, float>)
            return number("%.1f", air(slot).*field);
        else
            return integer(air(slot).*field);
    });
}

bool isDay(const Current& c) {
    return c.is_day && *c.is_day == "yes";
}

}  // namespace

std::vector<std::string> WeatherViewModel::current_temperature_arr() const {
    return numbers(current_arr.get(), &Current::temperature, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_feelslike_arr() const {
    return numbers(current_arr.get(), &Current::feelslike, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_humidity_arr() const {
    return numbers(current_arr.get(), &Current::humidity, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_pressure_arr() const {
    return numbers(current_arr.get(), &Current::pressure, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_wind_degree_arr() const {
    return numbers(current_arr.get(), &Current::wind_degree, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_wind_speed_arr() const {
    return numbers(current_arr.get(), &Current::wind_speed, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_precip_arr() const {
    return numbers(current_arr.get(), &Current::precip, "%.1f");
}
std::vector<std::string> WeatherViewModel::current_visibility_arr() const {
    return numbers(current_arr.get(), &Current::visibility, "%.0f");
}
std::vector<std::string> WeatherViewModel::current_weather_code_arr() const {
    return numbers(current_arr.get(), &Current::weather_code, "%.0f");
}

std::vector<std::string> WeatherViewModel::current_is_day_arr() const {
    return texts(current_arr.get(), [](const Current& c) { return std::string(isDay(c) ? "1" : "0"); });
}

std::vector<std::string> WeatherViewModel::current_wind_dir_arr() const {
    return texts(current_arr.get(), [](const Current& c) { return text(c.wind_dir, ""); });
}

std::vector<std::string> WeatherViewModel::current_uv_index_arr() const {
    return texts(current_arr.get(),
                 [](const Current& c) { return isDay(c) ? number("%.0f", c.uv_index) : std::string("0"); });
}

std::vector<std::vector<ForecastDay>> WeatherViewModel::forecast_days_arr() const {
    std::vector<std::vector<ForecastDay>> out;
    out.reserve(forecast_arr->size());
    for (const auto& forecast : forecast_arr.get()) out.push_back(forecast.days);
    return out;
}

std::vector<std::string> WeatherViewModel::location_localtime_arr() const {
    return texts(location_arr.get(), [](const Location& l) { return text(l.localtime, "2000-01-01 00:00"); });
}
std::vector<std::string> WeatherViewModel::location_timezone_id_arr() const {
    return texts(location_arr.get(), [](const Location& l) { return text(l.timezone_id, "Europe/Rome"); });
}
std::vector<std::string> WeatherViewModel::location_utc_offset_arr() const {
    return texts(location_arr.get(), [](const Location& l) { return numberText("%.1f", l.utc_offset); });
}
std::vector<std::string> WeatherViewModel::location_lat_arr() const {
    return texts(location_arr.get(), [](const Location& l) { return numberText("%.3f", l.lat); });
}
std::vector<std::string> WeatherViewModel::location_lon_arr() const {
    return texts(location_arr.get(), [](const Location& l) { return numberText("%.3f", l.lon); });
}

std::vector<std::string> WeatherViewModel::astro_sunriseEnd_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::sunriseEnd, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_sunrise_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::sunrise, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_dawn_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::dawn, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_nauticalDawn_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::nauticalDawn, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_nightEnd_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::nightEnd, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_goldenHour_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::goldenHour, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_goldenHourEnd_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::goldenHourEnd, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_sunsetStart_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::sunsetStart, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_sunset_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::sunset, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_dusk_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::dusk, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_nauticalDusk_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::nauticalDusk, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_night_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::night, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_solarNoon_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::solarNoon, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_nadir_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::nadir, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_moon_fraction_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::moon_fraction, "0");
}
std::vector<std::string> WeatherViewModel::astro_moon_phase_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::moon_phase, "0");
}
std::vector<std::string> WeatherViewModel::astro_moon_distance_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::moon_distance, "0");
}
std::vector<std::string> WeatherViewModel::astro_moon_rise_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::moon_rise, "00:00");
}
std::vector<std::string> WeatherViewModel::astro_moon_set_arr() const {
    return events(astro_arr.get(), &StratovaneAstroAstro::moon_set, "00:00");
}

std::vector<std::string> WeatherViewModel::air_quality_co_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::co);
}
std::vector<std::string> WeatherViewModel::air_quality_no2_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::no2);
}
std::vector<std::string> WeatherViewModel::air_quality_o3_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::o3);
}
std::vector<std::string> WeatherViewModel::air_quality_so2_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::so2);
}
std::vector<std::string> WeatherViewModel::air_quality_pm2_5_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::pm2_5);
}
std::vector<std::string> WeatherViewModel::air_quality_pm10_arr() const {
    return airValues(weatherapi_current_bulk_current.get(), &WeatherApiCurrentCurrentAirQuality::pm10);
}
std::vector<std::string> WeatherViewModel::air_quality_us_epa_index_arr() const {
    return airValues(weatherapi_current_bulk_current.get(),
                     &WeatherApiCurrentCurrentAirQuality::us_epa_index);
}
std::vector<std::string> WeatherViewModel::air_quality_gb_defra_index_arr() const {
    return airValues(weatherapi_current_bulk_current.get(),
                     &WeatherApiCurrentCurrentAirQuality::gb_defra_index);
}
