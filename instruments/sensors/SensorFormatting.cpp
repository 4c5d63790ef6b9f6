#include "instruments/sensors/SensorFormatting.h"

#include <limits>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/observations/ObservationFormatting.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"

namespace sensor_text {

namespace {

// A text formed from the reading, or the no-data form of the text formed from 0.
template <typename Form>
std::string formed(bool hasReading, std::string_view text, Form form) {
    return hasReading ? form(text) : instrument_reading::withoutNumber(form("0"));
}

}  // namespace

TemperatureTexts temperature(const UnitRows& rows, std::string_view current, std::string_view perceived) {
    auto form = [&](std::string_view celsius) {
        return ObservationFormatting::temperature(rows, celsius, celsius, ObservationForm::detailPage)
            .currentText;
    };
    TemperatureTexts texts{formed(instrument_reading::temperature(current).has_value(), current, form),
                           formed(instrument_reading::temperature(perceived).has_value(), perceived, form)};
    if (texts.currentText.empty()) return {};
    texts.perceivedText =
        localizedString("weather_components_instruments_temperature_perceived", "WeatherView") + " " +
        texts.perceivedText;
    return texts;
}

std::string pressure(const UnitRows& rows, std::string_view millibar) {
    return formed(instrument_reading::pressure(millibar).has_value(), millibar,
                  [&](std::string_view m) { return ObservationFormatting::pressure(rows, m); });
}

std::string rain(const UnitRows& rows, std::string_view millimetres) {
    const bool hasReading =
        instrument_reading::reading(millimetres, 0, std::numeric_limits<double>::max()).has_value();
    return formed(hasReading, millimetres,
                  [&](std::string_view p) { return ObservationFormatting::precipitation(rows, p); });
}

bool is12h(const UnitRows& rows, bool was) {
    return clock_time::is12h(rows, was);
}

std::string withUnit(std::string_view current, std::string_view unit) {
    const bool hasReading =
        instrument_reading::reading(current, 0, std::numeric_limits<double>::max()).has_value();
    return platform::view::formatText(
        localizedString("%@ %@", "components"),
        {hasReading ? std::string(current) : std::string(instrument_reading::kNoData), std::string(unit)});
}

}  // namespace sensor_text
