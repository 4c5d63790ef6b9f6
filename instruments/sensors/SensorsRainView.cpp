#include "instruments/sensors/SensorsRainView.h"

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsRainView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile(
        {"components_components_rain.png", "components_rain"}, fonts,
        sensor_tile::line(*state.rain, TextStyle::title3, fonts),
        sensor_tile::line("", TextStyle::footnote, fonts), SensorsRainDetailView{}, isWeatherLoaded, current,
        [tile = *this, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadPrecipitationUnit(
                [&](const UnitRows& rows) { tile.updateText(state, rows); });
        },
        state.userUnitsViewModel.get());
}

void SensorsRainView::updateText(State& state, const UnitRows& rows) const {
    state.rain = sensor_text::rain(rows, current);
}
