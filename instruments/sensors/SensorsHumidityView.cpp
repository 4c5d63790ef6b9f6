#include "instruments/sensors/SensorsHumidityView.h"

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsHumidityView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile({"components_components_humidity.png", "components_humidity"}, fonts,
                             sensor_tile::line(current, TextStyle::title3, fonts),
                             sensor_tile::line("", TextStyle::footnote, fonts), SensorsHumidityDetailView{},
                             isWeatherLoaded, current,
                             [&state] { state.layout = std::make_shared<LayoutSettings>(); });
}
