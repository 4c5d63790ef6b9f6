#pragma once

#include <memory>
#include <string>

#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The sunrise and sunset tiles, twins that differ only in their sensor and about page
// (`Event::sensor`, `Event::About`): the place's event time ("HH:mm" on its clock) on the
// user's clock, read each time the tile comes on screen. A time that does not read as "HH:mm"
// (such as the "-1" of no event) shows as it is.
template <typename Event>
struct SensorsSunTimeView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string current;      // "HH:mm" on the place's clock
    std::string unit;         // kept, not shown

    struct State : platform::view::ViewState {
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<bool> is12h{this, false};
    };

    platform::view::View body(State& state, platform::view::Context&) const {
        using namespace platform::view;
        const TileFonts fonts = TileFonts::of(**state.layout);
        return sensor_tile::tile(Event::sensor, fonts,
                                 sensor_tile::line(ForecastHourlyView::formatTime(current, *state.is12h),
                                                   TextStyle::title3, fonts),
                                 sensor_tile::line("", TextStyle::footnote, fonts), typename Event::About{},
                                 isWeatherLoaded, current, [&state] {
                                     state.layout = std::make_shared<LayoutSettings>();
                                     state.userUnitsViewModel->loadTimeUnit([&](const UnitRows& rows) {
                                         state.is12h = sensor_text::is12h(rows, *state.is12h);
                                     });
                                 });
    }

    friend bool operator==(const SensorsSunTimeView&, const SensorsSunTimeView&) = default;
};
