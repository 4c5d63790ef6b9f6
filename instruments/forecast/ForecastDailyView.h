#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/forecast/GaugeData.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"
#include "weather/WeatherSettings.h"

// The daily forecast card (`CardKind::dailyForecast`): today and the next two days, each with
// its label, its condition icon and its temperature-range gauge in the user's temperature
// unit. A tap opens the ten-day forecast page. The rows are prepared each time the card comes
// on screen (`loadDailyData`) and only then; until a first preparation gives rows the card
// shows three placeholder rows, and until the place's weather has loaded everything but the
// header is drawn as placeholders.
struct ForecastDailyView {
    bool isWeatherLoaded = false;
    std::string image, name;  // handed on to the ten-day page only
    std::string is_day;       // handed on only
    std::string temperature;  // degrees Celsius
    std::string localtime;    // "yyyy-MM-dd HH:mm" at the place
    ForecastDays forecast_days;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        std::shared_ptr<WeatherSettings> weatherSettings = std::make_shared<WeatherSettings>();
        platform::view::State<std::vector<GaugeData>> data{this, {}};
        platform::view::State<bool> isWeatherLoaded;  // the first value given, then each new one
        platform::view::State<std::int64_t> currentUnit{this, 1};
        platform::view::State<float> current_temperature{this, 0};
        platform::view::State<std::vector<std::string>> day_day{this, {}};
        platform::view::State<std::vector<std::string>> day_icon{this, {}};
        platform::view::State<std::vector<float>> day_min_temperature_float{this, {}};
        platform::view::State<std::vector<float>> day_max_temperature_float{this, {}};
        platform::view::State<float> day_min_temperature_float_global{this, 0};
        platform::view::State<float> day_max_temperature_float_global{this, 0};
        platform::view::State<std::int64_t> show{this, 0};  // 1 once a preparation gave rows; never back to 0
        explicit State(const ForecastDailyView& card) : isWeatherLoaded(this, card.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // Prepares the rows: a new LayoutSettings, the temperature unit, then today and the next
    // two days when the forecast holds the forecast-day count of days and the local time
    // reads, and in every case the current temperature in the unit.
    void loadDailyData(State& state) const;
    // The unit completion: the first row's temperature option, 1 for the default row, the unit
    // kept for an option of another category.
    void temperatureUnitLoaded(State& state, const UnitRows& rows) const;
    // The dashboard keeps a card in place while its place's weather arrives or loads again: the
    // card then takes the new flag and forms its texts anew, as when it comes on screen.
    void weatherLoadedChanged(State& state, bool loaded) const;

    friend bool operator==(const ForecastDailyView&, const ForecastDailyView&) = default;
};
