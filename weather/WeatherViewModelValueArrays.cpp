// The per-place records and texts of WeatherViewModel: each read builds them anew from the stored
// replies, element i from element i of the source and nothing else. The text lists are fields of
// the same records, so every text is formatted in one place.

#include <algorithm>

#include "weather/WeatherViewModel.h"

namespace {

template <class Source, class Make>
auto each(const std::vector<Source>& source, Make make) {
    std::vector<decltype(make(source.front()))> out;
    out.reserve(source.size());
    for (const auto& element : source) out.push_back(make(element));
    return out;
}

template <class Record, class Source>
std::vector<std::string> field(const std::vector<Source>& source, std::string Record::*member) {
    return each(source, [&](const Source& element) { return Record::of(element).*member; });
}

// The slot of a place whose element of the reply did not decode: every record empty. A place the
// service answered has its days at least.
bool repliedNothing(const Current& current, const Forecast& forecast, const Location& location) {
    return current == Current::empty() && forecast.days.empty() && location == Location{};
}

using Conditions = PlaceWeather::Conditions;
using Position = PlaceWeather::Position;
using Events = PlaceWeather::Events;
using AirQuality = PlaceWeather::AirQuality;

}  // namespace

std::vector<PlaceWeather> WeatherViewModel::forecastRecords() const {
    const auto& currents = current_arr.get();
    const auto& forecasts = forecast_arr.get();
    const auto& locations = location_arr.get();
    std::vector<PlaceWeather> records(std::max({currents.size(), forecasts.size(), locations.size()}));
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i < currents.size() && i < forecasts.size() && i < locations.size() &&
            repliedNothing(currents[i], forecasts[i], locations[i]))
            continue;
        if (i < currents.size()) records[i].current = Conditions::of(currents[i]);
        if (i < forecasts.size()) records[i].days = forecasts[i].days;
        if (i < locations.size()) records[i].position = Position::of(locations[i]);
    }
    return records;
}

std::vector<PlaceWeather::Events> WeatherViewModel::eventRecords() const {
    return each(astro_arr.get(), [](const StratovaneAstroAstro& a) { return Events::of(a); });
}

std::vector<PlaceWeather::AirQuality> WeatherViewModel::airQualityRecords() const {
    return each(weatherapi_current_bulk_current.get(),
                [](const std::optional<WeatherApiCurrentCurrent>& slot) { return AirQuality::of(slot); });
}

std::vector<std::string> WeatherViewModel::current_temperature_arr() const {
    return field(current_arr.get(), &Conditions::temperature);
}
std::vector<std::string> WeatherViewModel::current_feelslike_arr() const {
    return field(current_arr.get(), &Conditions::feelslike);
}
std::vector<std::string> WeatherViewModel::current_humidity_arr() const {
    return field(current_arr.get(), &Conditions::humidity);
}
std::vector<std::string> WeatherViewModel::current_is_day_arr() const {
    return field(current_arr.get(), &Conditions::is_day);
}
std::vector<std::string> WeatherViewModel::current_pressure_arr() const {
    return field(current_arr.get(), &Conditions::pressure);
}
std::vector<std::string> WeatherViewModel::current_wind_degree_arr() const {
    return field(current_arr.get(), &Conditions::wind_degree);
}
std::vector<std::string> WeatherViewModel::current_wind_dir_arr() const {
    return field(current_arr.get(), &Conditions::wind_dir);
}
std::vector<std::string> WeatherViewModel::current_wind_speed_arr() const {
    return field(current_arr.get(), &Conditions::wind_speed);
}
std::vector<std::string> WeatherViewModel::current_precip_arr() const {
    return field(current_arr.get(), &Conditions::precip);
}
std::vector<std::string> WeatherViewModel::current_uv_index_arr() const {
    return field(current_arr.get(), &Conditions::uv_index);
}
std::vector<std::string> WeatherViewModel::current_visibility_arr() const {
    return field(current_arr.get(), &Conditions::visibility);
}
std::vector<std::string> WeatherViewModel::current_weather_code_arr() const {
    return field(current_arr.get(), &Conditions::weather_code);
}

std::vector<std::vector<ForecastDay>> WeatherViewModel::forecast_days_arr() const {
    return each(forecast_arr.get(), [](const Forecast& forecast) { return forecast.days; });
}

std::vector<std::string> WeatherViewModel::location_localtime_arr() const {
    return field(location_arr.get(), &Position::localtime);
}
std::vector<std::string> WeatherViewModel::location_timezone_id_arr() const {
    return field(location_arr.get(), &Position::timezone_id);
}
std::vector<std::string> WeatherViewModel::location_utc_offset_arr() const {
    return field(location_arr.get(), &Position::utc_offset);
}
std::vector<std::string> WeatherViewModel::location_lat_arr() const {
    return field(location_arr.get(), &Position::lat);
}
std::vector<std::string> WeatherViewModel::location_lon_arr() const {
    return field(location_arr.get(), &Position::lon);
}

std::vector<std::string> WeatherViewModel::astro_sunriseEnd_arr() const {
    return field(astro_arr.get(), &Events::sunrise_end);
}
std::vector<std::string> WeatherViewModel::astro_sunrise_arr() const {
    return field(astro_arr.get(), &Events::sunrise);
}
std::vector<std::string> WeatherViewModel::astro_dawn_arr() const {
    return field(astro_arr.get(), &Events::dawn);
}
std::vector<std::string> WeatherViewModel::astro_nauticalDawn_arr() const {
    return field(astro_arr.get(), &Events::nautical_dawn);
}
std::vector<std::string> WeatherViewModel::astro_nightEnd_arr() const {
    return field(astro_arr.get(), &Events::night_end);
}
std::vector<std::string> WeatherViewModel::astro_goldenHour_arr() const {
    return field(astro_arr.get(), &Events::golden_hour);
}
std::vector<std::string> WeatherViewModel::astro_goldenHourEnd_arr() const {
    return field(astro_arr.get(), &Events::golden_hour_end);
}
std::vector<std::string> WeatherViewModel::astro_sunsetStart_arr() const {
    return field(astro_arr.get(), &Events::sunset_start);
}
std::vector<std::string> WeatherViewModel::astro_sunset_arr() const {
    return field(astro_arr.get(), &Events::sunset);
}
std::vector<std::string> WeatherViewModel::astro_dusk_arr() const {
    return field(astro_arr.get(), &Events::dusk);
}
std::vector<std::string> WeatherViewModel::astro_nauticalDusk_arr() const {
    return field(astro_arr.get(), &Events::nautical_dusk);
}
std::vector<std::string> WeatherViewModel::astro_night_arr() const {
    return field(astro_arr.get(), &Events::night);
}
std::vector<std::string> WeatherViewModel::astro_solarNoon_arr() const {
    return field(astro_arr.get(), &Events::solar_noon);
}
std::vector<std::string> WeatherViewModel::astro_nadir_arr() const {
    return field(astro_arr.get(), &Events::nadir);
}
std::vector<std::string> WeatherViewModel::astro_moon_fraction_arr() const {
    return field(astro_arr.get(), &Events::moon_fraction);
}
std::vector<std::string> WeatherViewModel::astro_moon_phase_arr() const {
    return field(astro_arr.get(), &Events::moon_phase);
}
std::vector<std::string> WeatherViewModel::astro_moon_distance_arr() const {
    return field(astro_arr.get(), &Events::moon_distance);
}
std::vector<std::string> WeatherViewModel::astro_moon_rise_arr() const {
    return field(astro_arr.get(), &Events::moon_rise);
}
std::vector<std::string> WeatherViewModel::astro_moon_set_arr() const {
    return field(astro_arr.get(), &Events::moon_set);
}

std::vector<std::string> WeatherViewModel::air_quality_co_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::co);
}
std::vector<std::string> WeatherViewModel::air_quality_no2_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::no2);
}
std::vector<std::string> WeatherViewModel::air_quality_o3_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::o3);
}
std::vector<std::string> WeatherViewModel::air_quality_so2_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::so2);
}
std::vector<std::string> WeatherViewModel::air_quality_pm2_5_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::pm2_5);
}
std::vector<std::string> WeatherViewModel::air_quality_pm10_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::pm10);
}
std::vector<std::string> WeatherViewModel::air_quality_us_epa_index_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::us_epa_index);
}
std::vector<std::string> WeatherViewModel::air_quality_gb_defra_index_arr() const {
    return field(weatherapi_current_bulk_current.get(), &AirQuality::gb_defra_index);
}
