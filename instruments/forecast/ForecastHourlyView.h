#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ForecastDays.h"
#include "weather/WeatherSettings.h"

// The hourly forecast strip (`CardKind::hourlyForecast`): a sideways-scrolling row of cells, the
// present hour first, then each of the next 23 hours, with a sunrise and a sunset cell right
// after the hour in which each falls. A cell shows the time, the condition icon, the chance of
// rain and the temperature in the user's unit and clock. The cells are recomputed each time
// the strip comes on screen (`fillHourlySlots`) and only then; until a first pass gives more
// than the present hour it shows twelve placeholder cells. It opens nothing.
struct ForecastHourlyView {
    bool isWeatherLoaded = false;
    std::string image, name;      // not shown
    std::string is_day;           // the place's day flag now: "1" day, "0" night
    std::string temperature;      // degrees Celsius
    std::string weather_code;     // the condition code now
    std::string localtime;        // "yyyy-MM-dd HH:mm" at the place
    std::string sunrise, sunset;  // today's, "HH:mm" at the place; "-1" for none
    ForecastDays forecast_days;

    // The strip's cells, four texts each.
    struct Slots {
        std::vector<std::string> time, icon, chanceOfRain, temperature;
        void append(std::string t, std::string i, std::string c, std::string temp);
    };

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        std::shared_ptr<WeatherSettings> weatherSettings = std::make_shared<WeatherSettings>();
        platform::view::State<bool> isWeatherLoaded;  // the first value given, then each new one
        platform::view::State<std::int64_t> currentUnit{this, 1};
        platform::view::State<std::vector<std::string>> day0_time{this, {}};
        platform::view::State<std::vector<std::string>> day0_icon{this, {}};
        platform::view::State<std::vector<std::string>> day0_chance_of_rain{this, {}};
        platform::view::State<std::vector<std::string>> day0_temperature{this, {}};
        platform::view::State<std::int64_t> show{this, 0};  // 1 once a pass gave more than one cell
        platform::view::State<bool> is12h{this, false};
        explicit State(const ForecastHourlyView& strip) : isWeatherLoaded(this, strip.isWeatherLoaded) {}
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // One pass: a new LayoutSettings, the clock and the temperature unit, then the cells.
    void fillHourlySlots(State& state) const;
    void applyTimeUnit(State& state, const UnitRows& rows) const;
    void applyTemperatureUnit(State& state, const UnitRows& rows) const;
    // The dashboard keeps a card in place while its place's weather arrives or loads again: the
    // card then takes the new flag and forms its texts anew, as when it comes on screen.
    void weatherLoadedChanged(State& state, bool loaded) const;

    // The cells for a temperature unit and clock when the forecast should hold `forecastDays`
    // days. Each pass starts from `is_day` as given, in a running flag that a sunrise cell sets
    // to day and a sunset cell to night. The present hour's cell always comes; the hours only
    // when the forecast holds that many days and the local time reads; a sun time that does
    // not read gives no cell.
    Slots slots(std::int64_t unit, bool is12h, std::int64_t forecastDays) const;

    // A clock time "HH:mm" on the user's clock: as it is on the 24-hour clock, "hh:mm" and the
    // locale's AM or PM symbol on the 12-hour one; a text that does not read comes back as it is.
    static std::string formatTime(std::string_view time, bool is12h);
    // The label of an hour 0-23: "00" ... "23", or "12 AM", "1 AM" ... "11 PM".
    static std::string hourLabel(std::int64_t hour, bool is12h);

    friend bool operator==(const ForecastHourlyView&, const ForecastHourlyView&) = default;
};
