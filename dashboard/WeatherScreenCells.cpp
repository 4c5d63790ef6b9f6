// The card of each cell of a place page, filled from the page's weather record in the loading state.
#include <algorithm>

#include "components/CardKind.h"
#include "dashboard/WeatherScreen.h"

namespace {

// Kinds drawn from the sun and moon events.
bool showsSunAndMoon(std::int64_t kind) {
    const CardKind::Facts* facts = CardKind::factsOf(kind);
    return facts && facts->sunAndMoon;
}

// What a card shows before its place's weather has come.
const PlaceWeather::Conditions kWaitingConditions = [] {
    PlaceWeather::Conditions none;
    none.is_day = "1";
    return none;
}();
const PlaceWeather::Position kWaitingPosition{
    .localtime = "2000-01-01 00:00", .timezone_id = "Europe/Rome", .utc_offset = "0", .lat = "0", .lon = "0"};
const PlaceWeather::Events kWaitingEvents{.sunrise_end = "00:00",
                                          .sunrise = "00:00",
                                          .dawn = "00:00",
                                          .nautical_dawn = "00:00",
                                          .night_end = "00:00",
                                          .golden_hour = "",
                                          .golden_hour_end = "",
                                          .sunset_start = "00:00",
                                          .sunset = "00:00",
                                          .dusk = "00:00",
                                          .nautical_dusk = "00:00",
                                          .night = "00:00",
                                          .solar_noon = "00:00",
                                          .nadir = "00:00",
                                          .moon_fraction = "",
                                          .moon_phase = "",
                                          .moon_distance = "",
                                          .moon_rise = "00:00",
                                          .moon_set = "00:00"};

}  // namespace

bool WeatherScreen::everyPageHasItsWeather() const {
    const auto& pages = placeWeather.get();
    return allWeatherDataLoaded.get() != 0 && !pages.empty() &&
           std::all_of(pages.begin(), pages.end(),
                       [](const PlaceWeather& p) { return p.current.has_value(); });
}

std::int64_t WeatherScreen::shownPage() const {
    const auto pages = static_cast<std::int64_t>(userComponentsVM->userComponentsLocalDB->size());
    if (pages == 0) return 0;
    return std::clamp<std::int64_t>(selected_location.get(), 0, pages - 1);
}

ComponentsView WeatherScreen::cardRecord(const UserComponentsComponentsLocalDB& row, std::size_t page,
                                         std::int64_t status) const {
    const std::int64_t state = allWeatherDataLoaded.get();
    const bool loaded = state == kAllLoaded || state == kLoadedWithoutAirQuality;
    static const PlaceWeather kNone;
    const auto& pages = placeWeather.get();
    const PlaceWeather& place = loaded && page < pages.size() ? pages[page] : kNone;

    const PlaceWeather::Conditions& now = place.current ? *place.current : kWaitingConditions;
    const PlaceWeather::Position& position = place.position ? *place.position : kWaitingPosition;
    // Sun and moon events: after a run whose sun-and-moon step failed they are empty, never a
    // made-up "00:00".
    static const PlaceWeather::Events kMissing;
    const PlaceWeather::Events& events = place.events    ? *place.events
                                         : place.current ? kMissing
                                                         : kWaitingEvents;
    // Air quality: "-1" for a run without it or a place the reply left out, nothing while waiting.
    auto airQuality = [&](std::string PlaceWeather::AirQuality::*index) {
        if (state == kLoadedWithoutAirQuality) return std::string("-1");
        if (state != kAllLoaded) return std::string();
        return place.airQuality ? (*place.airQuality).*index : std::string("-1");
    };
    const bool withoutAccount = status == ScreenStatus::pagesWithoutAccount;

    return ComponentsView{
        .id = row.id,
        .id_location = row.id_location,
        .location_current = row.current_location,
        .id_components = row.id_components,
        .id_skin = row.id_skin,
        .name_en_components = "",
        .temperature = now.temperature,
        .feelslike = now.feelslike,
        .humidity = now.humidity,
        .is_day = now.is_day,
        .pressure = now.pressure,
        .wind_degree = now.wind_degree,
        .wind_dir = now.wind_dir,
        .wind_speed = now.wind_speed,
        .precip = now.precip,
        .uv_index = now.uv_index,
        .visibility = now.visibility,
        .weather_code = now.weather_code,
        .forecast_days = place.days ? *place.days : ComponentsView::placeholderForecast(),
        .localtime = position.localtime,
        .timezone_id = position.timezone_id,
        .utc_offset = position.utc_offset,
        .lat = position.lat,
        .lon = position.lon,
        .moon_fraction = events.moon_fraction,
        .moon_phase = events.moon_phase,
        .moon_distance = withoutAccount ? "" : events.moon_distance,
        .moon_rise = withoutAccount ? "" : events.moon_rise,
        .moon_set = withoutAccount ? "" : events.moon_set,
        .sunrise = events.sunrise,
        .sunset = events.sunset,
        .sunset_start = events.sunset_start,
        .dusk = events.dusk,
        .nautical_dusk = events.nautical_dusk,
        .night = events.night,
        .sunrise_end = events.sunrise_end,
        .down = events.dawn,
        .nautical_down = events.nautical_dawn,
        .night_end = events.night_end,
        .solar_noon = events.solar_noon,
        .nadir = events.nadir,
        .golden_hour = events.golden_hour,
        .golden_hour_end = events.golden_hour_end,
        .weatherapi_current_bulk_aqi_us_epa_index_arr = airQuality(&PlaceWeather::AirQuality::us_epa_index),
        .weatherapi_current_bulk_aqi_gb_defra_index_arr =
            airQuality(&PlaceWeather::AirQuality::gb_defra_index),
        .current_observations_height = current_observations_height,
        .forecast_hourly_height = forecast_hourly_height,
        .forecast_daily_height = forecast_daily_height,
        .instruments_height = instruments_height,
        .sensors_height = sensors_height,
        // A card shows itself loaded only with its page's weather of the whole run: never with the
        // placeholders, and the sun and moon cards not without their events.
        .isWeatherLoaded =
            isWeatherLoaded.get() && place.current && !(showsSunAndMoon(row.id_components) && !place.events),
    };
}
