// The weather tab's loading chain: layout, rows, shared store, then the weather of every page.
#include "dashboard/WeatherScreen.h"

#include <utility>

using platform::core::mainAsync;

WeatherScreen::WeatherScreen(std::shared_ptr<Store> store, std::shared_ptr<UserSettings> settings)
    : store(std::move(store)), settings(std::move(settings)) {}

WeatherScreen::~WeatherScreen() = default;

std::int64_t WeatherScreen::pageStatus() const {
    return store && store->laterLogin.get() ? -7 : 1;
}

void WeatherScreen::reloadComponents() {
    const std::uint64_t run = newRun();
    userComponentsVM->fetchUserComponents(
        [weak = weak(), run](std::optional<std::int64_t> status,
                             const std::vector<LocationLocalUserComponentsLocalDB>& devicePlaces,
                             const std::vector<LocationUserComponentsLocalDB>& savedPlaces) {
            auto self = weak.lock();
            if (self && self->current(run)) self->componentsLoaded(status, devicePlaces, savedPlaces);
        });
}

void WeatherScreen::componentsLoaded(std::optional<std::int64_t> status,
                                     const std::vector<LocationLocalUserComponentsLocalDB>& devicePlaces,
                                     const std::vector<LocationUserComponentsLocalDB>& savedPlaces) {
    switch (status.value_or(0)) {
        case 1:
            localLocation = devicePlaces;
            location = savedPlaces;
            totalLocation = static_cast<std::int64_t>(devicePlaces.size() + savedPlaces.size());
            // The read is synchronous: the rows are read, the store written and the forecast
            // requested before it returns.
            userComponentsVM->loadUserComponents(
                [this](const std::vector<UserComponentsLocalDB>& rows) { componentsRead(rows); });
            applyPendingPlaceSelection();
            break;
        case 2:
            totalLocation = 0;
            userComponentsLoaded = pageStatus();
            shareDevicePositionOnlyWithWidget();
            break;
        case -1:
            userComponentsLoaded = -1;
            break;
        case -2:
            userComponentsLoaded = -2;
            showingAlert = true;
            break;
        case -3:
            userComponentsLoaded = -3;
            break;
        case -4:
            userComponentsLoaded = -4;
            break;
        default:
            break;
    }
}

void WeatherScreen::componentsRead(const std::vector<UserComponentsLocalDB>& rows) {
    userComponentsLoaded = pageStatus();
    shareLocationWithWidget(rows);
    const WeatherRequest request = weatherRequest(rows);
    devicePageWithoutPosition_ =
        localLocation->size() == 1 && !request.slotOfPage.empty() && !request.slotOfPage.front();
    loadWeather(request);
}

std::pair<std::string, std::string> WeatherScreen::deviceCoordinates() const {
    DevicePosition position = devicePosition();
    if (!position.currentLat.empty() && !position.currentLon.empty())
        return {position.currentLat, position.currentLon};
    // The position source has no geocoded position yet: the last one the app kept.
    Store stored;
    if (!stored.currentLat.get().empty() && !stored.currentLon.get().empty())
        return {stored.currentLat.get(), stored.currentLon.get()};
    return {};
}

WeatherScreen::WeatherRequest WeatherScreen::weatherRequest(
    const std::vector<UserComponentsLocalDB>& rows) const {
    WeatherRequest request;
    const bool devicePage = localLocation->size() == 1;
    for (std::size_t page = 0; page < rows.size(); ++page) {
        WeatherViewModel::Place place{rows[page].location_latitude, rows[page].location_longitude};
        if (page == 0 && devicePage) {
            auto [lat, lon] = deviceCoordinates();
            if (lat.empty()) {
                request.slotOfPage.push_back(std::nullopt);
                continue;
            }
            place = {lat, lon};
        }
        request.slotOfPage.push_back(request.places.size());
        request.places.push_back(std::move(place));
    }
    return request;
}

void WeatherScreen::loadWeather(const WeatherRequest& request) {
    weatherVM->getForecastArr(request.places, weatherSettings->weather_forecast_days.get(),
                              [weak = weak(), run = generation_, request](bool result) {
                                  auto self = weak.lock();
                                  if (self && self->current(run)) self->forecastLoaded(result, request);
                              });
}

void WeatherScreen::forecastLoaded(bool result, const WeatherRequest& request) {
    if (!result) return;
    isWeatherLoaded = true;
    const WeatherViewModel& model = *weatherVM;
    arrays.modify([&](PlaceValueArrays& a) {
        a.current_temperature_arr = model.current_temperature_arr();
        a.current_feelslike_arr = model.current_feelslike_arr();
        a.current_humidity_arr = model.current_humidity_arr();
        a.current_is_day_arr = model.current_is_day_arr();
        a.current_pressure_arr = model.current_pressure_arr();
        a.current_wind_degree_arr = model.current_wind_degree_arr();
        a.current_wind_dir_arr = model.current_wind_dir_arr();
        a.current_wind_speed_arr = model.current_wind_speed_arr();
        a.current_precip_arr = model.current_precip_arr();
        a.current_uv_index_arr = model.current_uv_index_arr();
        a.current_visibility_arr = model.current_visibility_arr();
        a.current_weather_code_arr = model.current_weather_code_arr();
        a.foracast_days_arr = model.forecast_days_arr();
        a.current_localtime_arr = model.location_localtime_arr();
        a.current_timezone_id_arr = model.location_timezone_id_arr();
        a.current_utc_offset_arr = model.location_utc_offset_arr();
        a.current_lat_arr = model.location_lat_arr();
        a.current_lon_arr = model.location_lon_arr();
        a.slotOfPage = request.slotOfPage;
        a.astroLoaded = false;
    });
    weatherVM->getAstro(model.location_utc_offset_arr(), request.places,
                        [weak = weak(), run = generation_, request](bool result) {
                            auto self = weak.lock();
                            if (self && self->current(run)) self->astroLoaded(result, request);
                        });
}

void WeatherScreen::astroLoaded(bool result, const WeatherRequest& request) {
    const WeatherViewModel& model = *weatherVM;
    // Without the sun and moon events the chain goes on: their cards stay not loaded for this run.
    auto events = [&](std::vector<std::string> (WeatherViewModel::*list)() const) {
        return result ? (model.*list)() : std::vector<std::string>{};
    };
    arrays.modify([&](PlaceValueArrays& a) {
        a.astro_moon_fraction_arr = events(&WeatherViewModel::astro_moon_fraction_arr);
        a.astro_moon_phase_arr = events(&WeatherViewModel::astro_moon_phase_arr);
        a.astro_moon_distance_arr = events(&WeatherViewModel::astro_moon_distance_arr);
        a.astro_moon_rise_arr = events(&WeatherViewModel::astro_moon_rise_arr);
        a.astro_moon_set_arr = events(&WeatherViewModel::astro_moon_set_arr);
        a.astro_sunrise_arr = events(&WeatherViewModel::astro_sunrise_arr);
        a.astro_sunset_arr = events(&WeatherViewModel::astro_sunset_arr);
        a.astro_sunset_start_arr = events(&WeatherViewModel::astro_sunsetStart_arr);
        a.astro_dusk_arr = events(&WeatherViewModel::astro_dusk_arr);
        a.astro_nautical_dusk_arr = events(&WeatherViewModel::astro_nauticalDusk_arr);
        a.astro_night_arr = events(&WeatherViewModel::astro_night_arr);
        a.astro_sunrise_end_arr = events(&WeatherViewModel::astro_sunriseEnd_arr);
        a.astro_down_arr = events(&WeatherViewModel::astro_dawn_arr);
        a.astro_nautical_down_arr = events(&WeatherViewModel::astro_nauticalDawn_arr);
        a.astro_night_end_arr = events(&WeatherViewModel::astro_nightEnd_arr);
        a.astro_solar_noon_arr = events(&WeatherViewModel::astro_solarNoon_arr);
        a.astro_nadir_arr = events(&WeatherViewModel::astro_nadir_arr);
        a.astro_golden_hour_arr = events(&WeatherViewModel::astro_goldenHour_arr);
        a.astro_golden_hour_end_arr = events(&WeatherViewModel::astro_goldenHourEnd_arr);
        a.astroLoaded = result;
    });
    weatherVM->getWeatherApiCurrentBulk(request.places, [weak = weak(), run = generation_](bool result) {
        auto self = weak.lock();
        if (self && self->current(run)) self->airQualityLoaded(result);
    });
}

void WeatherScreen::airQualityLoaded(bool result) {
    allWeatherDataLoaded = result ? 1 : 2;
}

void WeatherScreen::applyPendingPlaceSelection() {
    if (!settings) return;
    const std::int64_t id = settings->selectLocationId.get();
    if (id == -1) {
        settings->selectLocationId = 0;
        selected_location = 0;
        return;
    }
    if (id < 1) return;
    select_location = id;
    settings->selectLocationId = 0;
    const auto& device = localLocation.get();
    const auto& saved = location.get();
    const std::int64_t offset = device.empty() ? 0 : 1;
    if (!device.empty() && device.front().id_location == id) {
        selected_location = 0;
        return;
    }
    // Every match counts; the last one stands.
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i].id_location == id) selected_location = static_cast<std::int64_t>(i) + offset;
}
