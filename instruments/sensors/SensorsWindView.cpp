#include "instruments/sensors/SensorsWindView.h"

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsWindView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile(
        {"components_components_wind.png", "components_wind"}, fonts,
        sensor_tile::line(sensor_text::withUnit(current, unit), TextStyle::title3, fonts),
        sensor_tile::line(direction, TextStyle::footnote, fonts), SensorsWindDetailView{}, isWeatherLoaded,
        current, [&state] { state.layout = std::make_shared<LayoutSettings>(); });
}
