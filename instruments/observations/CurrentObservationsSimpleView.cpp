#include "instruments/observations/CurrentObservationsSimpleView.h"

#include <utility>

#include "instruments/observations/ObservationCard.h"
#include "instruments/observations/ObservationTextUpdates.h"
#include "weather/ConditionCodeTable.h"

namespace view = platform::view;

void CurrentObservationsSimpleView::appear(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    UserUnitsViewModel& units = *state.userUnitsViewModel;
    units.loadDistanceUnit([&](const UnitRows&) {
        const std::int64_t day = ObservationFormatting::integer(is_day);
        const std::int64_t code = ObservationFormatting::integer(weather_code);
        state.icon = conditionIconName(day, code);
        state.condition = conditionDescription(day, code);
    });
    units.loadTemperatureUnit([&](const UnitRows& rows) { updateTemperatureText(state, rows); });
}

void CurrentObservationsSimpleView::updateTemperatureText(State& state, const UnitRows& rows) const {
    observation_text_updates::temperature(*this, state, rows, ObservationForm::tile);
}

void CurrentObservationsSimpleView::weatherLoadedChanged(State& state, bool loaded) const {
    state.isWeatherLoaded = loaded;
    appear(state);
}

view::View CurrentObservationsSimpleView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    return observation_card::card(
               is_day,
               {observation_card::header("components_components_current_observations_simple",
                                         "components_current_observations_simple", layout),
                Spacer(),
                VStack({observation_card::summary(*state.icon, *state.currentText, {*state.perceivedText},
                                                  layout),
                        observation_card::conditionRow(*state.condition, layout)})
                    .padding(),
                Spacer(), HStack({Text(std::string())}).padding()},
               CurrentObservationsComplexDetailView::destination(
                   CurrentObservationsComplexDetailView::openedFrom(*this, *state.isWeatherLoaded)),
               *state.isWeatherLoaded, [tile = *this, &state] { tile.appear(state); })
        .onChange(isWeatherLoaded,
                  [tile = *this, &state](const bool& loaded) { tile.weatherLoadedChanged(state, loaded); });
}
