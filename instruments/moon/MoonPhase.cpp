#include "instruments/moon/MoonPhase.h"

#include <cmath>

#include "instruments/kit/InstrumentReading.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"

namespace moon_phase {

std::optional<std::string> moonPhaseKey(double p) {
    if (!std::isfinite(p) || p < 0 || p > 1) return std::nullopt;
    const int eighth = p == 1 ? 0 : int(std::floor(p * 8));
    return "weather_components_instruments_moon_phase_" + std::to_string(eighth + 1);
}

std::optional<double> phase(std::string_view text) {
    return instrument_reading::reading(text, 0, 1);
}

std::optional<double> illumination(std::string_view text) {
    return instrument_reading::reading(text, 0, 100);
}

std::string phaseName(std::string_view text) {
    const auto p = phase(text);
    if (!p) return std::string();
    const auto key = moonPhaseKey(*p);
    return key ? localizedString(*key, "WeatherView") : std::string();
}

double discValue(std::string_view text) {
    return phase(text).value_or(0);
}

std::string illuminationText(std::string_view text) {
    const std::string label =
        localizedString("weather_components_instruments_moon_illumination", "WeatherView");
    const auto value = illumination(text);
    if (!value) return label + " " + instrument_reading::kNoData + "%";
    return platform::view::formatText("%@ %.1f%%", {label, *value});
}

std::string percentText(std::string_view text) {
    return illumination(text) ? std::string(text) + "%" : std::string(instrument_reading::kNoData) + "%";
}

}  // namespace moon_phase
