#include "instruments/observations/CurrentObservationsComplexView.h"

#include <utility>

#include "instruments/forecast/DashboardCardParts.h"
#include "instruments/observations/ObservationCard.h"
#include "instruments/observations/ObservationTextUpdates.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;

namespace {

// One measurement: its icon, inverted on the dark card, and its text.
view::View cell(const char* icon, std::string text, const view::Font& font) {
    using namespace platform::view;
    View picture = Rectangle().fill(Color::clear()).frame(20, 20);
    if (auto image = ImageLookup::imageNamed(icon)) picture = image->resizable().frame(20, 20).colorInvert();
    return HStack({picture, observation_card::fitting(Text(std::move(text)).font(font))});
}

}  // namespace

void CurrentObservationsComplexView::appear(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    observation_text_updates::loadAll(*this, state);
}

void CurrentObservationsComplexView::updateVisibilityText(State& state, const UnitRows& rows) const {
    observation_text_updates::visibility(*this, state, rows, ObservationForm::tile);
}

void CurrentObservationsComplexView::updateTemperatureText(State& state, const UnitRows& rows) const {
    observation_text_updates::temperature(*this, state, rows, ObservationForm::tile);
}

void CurrentObservationsComplexView::updatePressureText(State& state, const UnitRows& rows) const {
    observation_text_updates::pressure(*this, state, rows);
}

void CurrentObservationsComplexView::updatePrecipitationText(State& state, const UnitRows& rows) const {
    observation_text_updates::precipitation(*this, state, rows);
}

void CurrentObservationsComplexView::updateWindSpeedText(State& state, const UnitRows& rows) const {
    observation_text_updates::windSpeed(*this, state, rows);
}

void CurrentObservationsComplexView::weatherLoadedChanged(State& state, bool loaded) const {
    state.isWeatherLoaded = loaded;
    appear(state);
}

view::View CurrentObservationsComplexView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    const Font small = dashboard_card::font(layout, TextStyle::footnote);
    View grid = VStack({
                           HStack(alignment::center, 30,
                                  {cell("components_components_humidity.png", humidity + "%", small),
                                   cell("components_components_pressure.png", *state.pressureText, small),
                                   cell("components_components_uv.png", uv + " uv", small)}),
                           HStack(alignment::center, 30,
                                  {cell("components_components_rain.png", *state.rainText, small),
                                   cell("components_components_wind.png",
                                        *state.windText + " " + *state.windUnitText, small)}),
                       })
                    .padding();
    return observation_card::card(
               is_day,
               {observation_card::header("components_components_current_observations_complex",
                                         "components_current_observations_complex", layout),
                Spacer(),
                VStack({observation_card::summary(*state.icon, *state.currentText,
                                                  {*state.perceivedText, *state.vis}, layout),
                        observation_card::conditionRow(*state.condition, layout).padding(), grid}),
                Spacer()},
               CurrentObservationsComplexDetailView::destination(
                   CurrentObservationsComplexDetailView::openedFrom(*this, *state.isWeatherLoaded)),
               *state.isWeatherLoaded, [tile = *this, &state] { tile.appear(state); })
        .onChange(isWeatherLoaded,
                  [tile = *this, &state](const bool& loaded) { tile.weatherLoadedChanged(state, loaded); });
}
