#include "instruments/sensors/SensorsPressureView.h"

#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorFormatting.h"
#include "instruments/sensors/SensorTile.h"

namespace view = platform::view;

view::View SensorsPressureView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    return sensor_tile::tile(
        {"components_components_pressure.png", "components_pressure"}, fonts,
        sensor_tile::line(*state.currentText, TextStyle::title3, fonts),
        sensor_tile::line("", TextStyle::footnote, fonts), SensorsPressureDetailView{}, isWeatherLoaded,
        current,
        [tile = *this, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadPressureUnit(
                [&](const UnitRows& rows) { tile.updateText(state, rows); });
        },
        state.userUnitsViewModel.get());
}

void SensorsPressureView::updateText(State& state, const UnitRows& rows) const {
    state.currentText = sensor_text::pressure(rows, current);
}
