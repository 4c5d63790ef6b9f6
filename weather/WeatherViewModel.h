#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "weather/PlaceWeather.h"
#include "weather/WeatherService.h"

// The weather model of a screen: the latest replies of the weather services
// and of the backend's sun and moon events, one array element per requested
// place (`astro_days_arr`: one per day of one place), and the per-place texts
// derived from them. Every screen that needs weather data makes its own
// instance, held by a shared_ptr like every model.
//
// Fetches return at once. Each reply is applied on the main queue, one block
// per field in a fixed order (each assignment one change announcement), and
// the completion runs after them, so it reads the new values. A failed
// request leaves every field as it was. Overlapping fetches are not
// coordinated: for each field the reply handled last wins. A request keeps
// the model alive until its reply has been handled.
class WeatherViewModel : public platform::observe::ObservableObject,
                         public std::enable_shared_from_this<WeatherViewModel> {
  public:
    using Place = WeatherService::Place;  // latitude text, longitude text
    using Completion = std::function<void(bool)>;
    template <class T>
    using Published = platform::observe::Published<T>;

    WeatherViewModel();

    Published<Current> current{this, Current::empty()};
    Published<std::vector<Current>> current_arr{this};
    Published<std::vector<Forecast>> forecast_arr{this};
    Published<std::vector<Location>> location_arr{this};
    Published<std::vector<StratovaneAstroAstro>> astro_arr{this};
    Published<std::vector<StratovaneAstroDaysAstro>> astro_days_arr{this};
    // One slot per place of the last bulk request; empty where the service had no entry for it.
    Published<std::vector<std::optional<WeatherApiCurrentLocation>>> weatherapi_current_bulk_location{this};
    Published<std::vector<std::optional<WeatherApiCurrentCurrent>>> weatherapi_current_bulk_current{this};

    // The model's one client, made after every published field has its value.
    std::shared_ptr<WeatherService> weatherService;

    // --- The replies as one record per requested place, in request order (main thread). ---
    // The forecast reply's conditions, days and position of each place; a part is absent where its
    // list is shorter than the others, and every part of a place the reply had nothing for (empty
    // records in all three lists).
    std::vector<PlaceWeather> forecastRecords() const;
    std::vector<PlaceWeather::Events> eventRecords() const;
    std::vector<PlaceWeather::AirQuality> airQualityRecords() const;

    // --- Derived per-place arrays, rebuilt on every read (main thread): fields of the records. ---
    // Current conditions ("%.0f" unless noted; absent numbers count as 0).
    std::vector<std::string> current_temperature_arr() const;
    std::vector<std::string> current_feelslike_arr() const;
    std::vector<std::string> current_humidity_arr() const;
    std::vector<std::string> current_is_day_arr() const;  // "1" for exactly "yes", else "0"
    std::vector<std::string> current_pressure_arr() const;
    std::vector<std::string> current_wind_degree_arr() const;
    std::vector<std::string> current_wind_dir_arr() const;  // as sent, "" when absent
    std::vector<std::string> current_wind_speed_arr() const;
    std::vector<std::string> current_precip_arr() const;    // "%.1f"
    std::vector<std::string> current_uv_index_arr() const;  // "0" by night
    std::vector<std::string> current_visibility_arr() const;
    std::vector<std::string> current_weather_code_arr() const;
    // Each place's forecast days, in ascending date.
    std::vector<std::vector<ForecastDay>> forecast_days_arr() const;
    // Places.
    std::vector<std::string> location_localtime_arr() const;    // default "2000-01-01 00:00"
    std::vector<std::string> location_timezone_id_arr() const;  // default "Europe/Rome"
    std::vector<std::string> location_utc_offset_arr() const;   // "%.1f" of the text's number
    std::vector<std::string> location_lat_arr() const;          // "%.3f"
    std::vector<std::string> location_lon_arr() const;          // "%.3f"
    // Sun and moon events as sent; times default to "00:00", moon numbers to "0".
    std::vector<std::string> astro_sunriseEnd_arr() const;
    std::vector<std::string> astro_sunrise_arr() const;
    std::vector<std::string> astro_dawn_arr() const;
    std::vector<std::string> astro_nauticalDawn_arr() const;
    std::vector<std::string> astro_nightEnd_arr() const;
    std::vector<std::string> astro_goldenHour_arr() const;
    std::vector<std::string> astro_goldenHourEnd_arr() const;
    std::vector<std::string> astro_sunsetStart_arr() const;
    std::vector<std::string> astro_sunset_arr() const;
    std::vector<std::string> astro_dusk_arr() const;
    std::vector<std::string> astro_nauticalDusk_arr() const;
    std::vector<std::string> astro_night_arr() const;
    std::vector<std::string> astro_solarNoon_arr() const;
    std::vector<std::string> astro_nadir_arr() const;
    std::vector<std::string> astro_moon_fraction_arr() const;
    std::vector<std::string> astro_moon_phase_arr() const;
    std::vector<std::string> astro_moon_distance_arr() const;
    std::vector<std::string> astro_moon_rise_arr() const;
    std::vector<std::string> astro_moon_set_arr() const;
    // Air quality: concentrations "%.1f", indices "%i"; an empty slot gives 0.0 and 0.
    std::vector<std::string> air_quality_co_arr() const;
    std::vector<std::string> air_quality_no2_arr() const;
    std::vector<std::string> air_quality_o3_arr() const;
    std::vector<std::string> air_quality_so2_arr() const;
    std::vector<std::string> air_quality_pm2_5_arr() const;
    std::vector<std::string> air_quality_pm10_arr() const;
    std::vector<std::string> air_quality_us_epa_index_arr() const;
    std::vector<std::string> air_quality_gb_defra_index_arr() const;

    // --- Fetches; call on the main thread. ---
    // Sets `current` when a reply comes; no completion.
    void getCurrent(const std::string& query);
    // `current_arr`, `location_arr`; completion(true) after both when both came, else never.
    void getCurrentArr(const std::vector<Place>& places, Completion completion);
    // `current_arr`, `forecast_arr`, `location_arr`; completion(true) after all three when all came, else
    // never.
    void getForecastArr(const std::vector<Place>& places, std::int64_t days, Completion completion);
    // `astro_arr`, completion(true) in the same main-queue turn; on failure (no request, no reply,
    // an undecodable one) `astro_arr` stays and the completion gets false from the main queue, so
    // a chain can go on without the sun and moon events.
    void getAstro(const std::vector<std::string>& utcOffsets, const std::vector<Place>& places,
                  Completion completion);
    // `astro_days_arr`, completion(true) in the same main-queue turn; nothing at all on failure.
    void getAstroDays(platform::core::Date date, const Place& place, std::int64_t days,
                      Completion completion);
    // Both bulk fields; completion always once: true when both lists came, else false.
    void getWeatherApiCurrentBulk(const std::vector<Place>& places, Completion completion);

  private:
    // What a reply handler holds on to: the model, shared when it can be.
    std::shared_ptr<WeatherViewModel> retained();
};
