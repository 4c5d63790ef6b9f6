#include "instruments/sensors/SensorsSunriseView.h"

#include "instruments/forecast/ForecastHourlyView.h"
#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsSunriseView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile({"components_components_sunrise.png", "components_sunrise"}, fonts,
                             sensor_tile::line(ForecastHourlyView::formatTime(current, *state.is12h), TextStyle::title3, fonts),
                             sensor_tile::line("", TextStyle::footnote, fonts), SensorsSunriseDetailView{},
                             isWeatherLoaded, current, [&state] {
                                 state.layout = std::make_shared<LayoutSettings>();
                                 state.userUnitsViewModel->loadTimeUnit(
                                     [&](const UnitRows& rows) { state.is12h = sensor_text::is12h(rows, *state.is12h); });
                             });
}
