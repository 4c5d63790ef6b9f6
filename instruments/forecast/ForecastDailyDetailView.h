#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/forecast/GaugeData.h"
#include "platform/view/Views.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"
#include "weather/WeatherSettings.h"

// The ten-day forecast page the daily forecast card opens: one section of a row per forecast
// day, with its label (today, then weekday names), its condition icon and its temperature-range
// gauge in the user's unit, all on the dark card colour. The rows are computed each time the
// page comes on screen (`updateForecastTable`); the page stays drawn as placeholders for as
// long as it lives when it was opened before the place's weather had loaded.
//
// It is created with the card's seven values; the image, name and day flag it does not use.
struct ForecastDailyDetailView {
    bool isWeatherLoaded = false;
    std::string image, name, is_day;  // not used by the page
    std::string temperature;          // degrees Celsius
    std::string localtime;            // "yyyy-MM-dd HH:mm" at the place
    ForecastDays forecast_days;

    struct State : platform::view::ViewState {
        platform::view::State<bool> isWeatherLoaded;
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        std::shared_ptr<WeatherSettings> weatherSettings = std::make_shared<WeatherSettings>();
        platform::view::State<std::int64_t> currentUnit{this, 1};
        platform::view::State<float> current_temperature{this, 0};
        platform::view::State<std::vector<std::string>> day_day{this, {}};
        platform::view::State<std::vector<std::string>> day_icon{this, {}};
        platform::view::State<std::vector<std::string>> day_min_temperature{this, {}};
        platform::view::State<std::vector<std::string>> day_max_temperature{this, {}};
        platform::view::State<std::vector<float>> day_min_temperature_float{this, {}};
        platform::view::State<std::vector<float>> day_max_temperature_float{this, {}};
        platform::view::State<float> day_min_temperature_float_global{this, 0};
        platform::view::State<float> day_max_temperature_float_global{this, 0};
        platform::view::State<std::vector<GaugeData>> data{this, {}};
        platform::view::State<std::int64_t> show{this, 0};  // 1 once a computation gave rows; never back to 0
        explicit State(const ForecastDailyDetailView& page) : isWeatherLoaded(this, page.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Computes the rows: the temperature unit, then every forecast day when the forecast holds
    // the forecast-day count of days and the local time reads, and in every case the current
    // temperature in the unit.
    void updateForecastTable(State& state) const;

    friend bool operator==(const ForecastDailyDetailView&, const ForecastDailyDetailView&) = default;
};
