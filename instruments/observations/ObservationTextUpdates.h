#pragma once

#include <utility>

#include "instruments/observations/ObservationFormatting.h"
#include "units/UserUnitsViewModel.h"

// The formatting operations as the current-observations views run them: each forms its texts
// from the view's inputs and the unit rows handed over, and writes them into the view's state
// fields of the same names (`vis`, `icon`, `condition`, `currentText`...).
namespace observation_text_updates {

template <typename View, typename S>
void visibility(const View& view, S& state, const UnitRows& rows, ObservationForm form) {
    auto texts =
        ObservationFormatting::visibility(rows, view.visibility, view.is_day, view.weather_code, form);
    state.vis = std::move(texts.vis);
    state.icon = std::move(texts.icon);
    state.condition = std::move(texts.condition);
}

template <typename View, typename S>
void temperature(const View& view, S& state, const UnitRows& rows, ObservationForm form) {
    auto texts = ObservationFormatting::temperature(rows, view.current, view.perceived, form);
    state.currentText = std::move(texts.currentText);
    state.perceivedText = std::move(texts.perceivedText);
}

template <typename View, typename S>
void pressure(const View& view, S& state, const UnitRows& rows) {
    state.pressureText = ObservationFormatting::pressure(rows, view.pressure);
}

template <typename View, typename S>
void precipitation(const View& view, S& state, const UnitRows& rows) {
    state.rainText = ObservationFormatting::precipitation(rows, view.rain);
}

template <typename View, typename S>
void windSpeed(const View& view, S& state, const UnitRows& rows) {
    auto texts = ObservationFormatting::windSpeed(rows, view.wind);
    state.windText = std::move(texts.windText);
    state.windUnitText = std::move(texts.windUnitText);
}

// The five unit loads in their order, each running the view's operation of its category:
// distance, temperature, pressure, precipitation, wind. Each load hands its rows over before it
// returns, so every text is written when this returns.
template <typename View, typename S>
void loadAll(const View& view, S& state) {
    UserUnitsViewModel& units = *state.userUnitsViewModel;
    units.loadDistanceUnit([&](const UnitRows& rows) { view.updateVisibilityText(state, rows); });
    units.loadTemperatureUnit([&](const UnitRows& rows) { view.updateTemperatureText(state, rows); });
    units.loadPressureUnit([&](const UnitRows& rows) { view.updatePressureText(state, rows); });
    units.loadPrecipitationUnit([&](const UnitRows& rows) { view.updatePrecipitationText(state, rows); });
    units.loadWindUnit([&](const UnitRows& rows) { view.updateWindSpeedText(state, rows); });
}

}  // namespace observation_text_updates
