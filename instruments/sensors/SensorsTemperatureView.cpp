#include "instruments/sensors/SensorsTemperatureView.h"

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsTemperatureView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile(
        {"components_components_temperature.png", "components_temperature"}, fonts,
        sensor_tile::line(*state.currentText, TextStyle::title3, fonts),
        sensor_tile::line(*state.perceivedText, TextStyle::footnote, fonts), SensorsTemperatureDetailView{},
        isWeatherLoaded, current + '\n' + perceived,
        [tile = *this, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadTemperatureUnit(
                [&](const UnitRows& rows) { tile.updateTexts(state, rows); });
        },
        state.userUnitsViewModel.get());
}

void SensorsTemperatureView::updateTexts(State& state, const UnitRows& rows) const {
    auto texts = sensor_text::temperature(rows, current, perceived);
    state.currentText = std::move(texts.currentText);
    state.perceivedText = std::move(texts.perceivedText);
}
