#include "instruments/observations/ObservationFormatting.h"

#include <cmath>
#include <iterator>

#include "platform/core/NumberText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"
#include "weather/ConditionCodeTable.h"

using platform::core::NumberText;

namespace {

constexpr std::string_view kComment = "WeatherView";

std::string localized(std::string_view key) {
    return localizedString(key, kComment);
}

}  // namespace

ObservationFormatting::UnitChoice ObservationFormatting::choice(const UnitRows& rows) {
    if (rows.empty()) return UnitChoice{true, std::nullopt};
    const UserUnitsViewLocalDB& first = rows.front();
    if (first.id == std::int64_t{0}) return UnitChoice{true, std::nullopt};
    return UnitChoice{false, first.units_id};
}

float ObservationFormatting::number(std::string_view text) {
    return NumberText::parseFloat(text).value_or(0.0f);
}

std::int64_t ObservationFormatting::integer(std::string_view text) {
    return NumberText::parseInteger(text).value_or(0);
}

std::string ObservationFormatting::print(std::string_view format, float value) {
    double wide = value;
    if (std::isnan(wide)) wide = std::fabs(wide);  // "nan", never "-nan"
    return NumberText::format(format, wide);
}

ObservationFormatting::TemperatureTexts ObservationFormatting::temperature(const UnitRows& rows,
                                                                           std::string_view current,
                                                                           std::string_view perceived,
                                                                           ObservationForm form) {
    const UnitChoice unit = choice(rows);
    float t = 0, p = 0;
    const char* format = nullptr;
    if (unit.defaultRow || unit.is(UnitOption::celsius)) {
        t = number(current);
        p = number(perceived);
        format = "%.0f°C";
    } else if (unit.is(UnitOption::fahrenheit)) {
        t = UnitFormat::fahrenheit(number(current));
        p = UnitFormat::fahrenheit(number(perceived));
        format = "%.0f°F";
    } else if (unit.is(UnitOption::kelvin)) {
        t = UnitFormat::kelvin(number(current));
        p = UnitFormat::kelvin(number(perceived));
        format = "%.0fK";
    }
    if (!format) return {};
    TemperatureTexts texts{print(format, t), print(format, p)};
    if (form == ObservationForm::tile)
        texts.perceivedText =
            localized("weather_components_instruments_temperature_perceived") + " " + texts.perceivedText;
    return texts;
}

ObservationFormatting::VisibilityTexts ObservationFormatting::visibility(const UnitRows& rows,
                                                                         std::string_view visibility,
                                                                         std::string_view is_day,
                                                                         std::string_view weather_code,
                                                                         ObservationForm form) {
    const UnitChoice unit = choice(rows);
    VisibilityTexts texts;
    const char* word = nullptr;
    std::string numberText;
    if (unit.defaultRow || unit.is(UnitOption::kilometres)) {
        numberText = print("%.0f", number(visibility));
        word = "km";
    } else if (unit.is(UnitOption::miles)) {
        numberText = print("%.1f", UnitFormat::miles(number(visibility)));
        word = "mi";
    }
    if (word) {
        texts.vis = numberText + " " + word;
        if (form == ObservationForm::tile)
            texts.vis = localized("weather_components_instruments_sky_visibility") + " " + texts.vis;
    }
    const std::int64_t day = integer(is_day);
    const std::int64_t code = integer(weather_code);
    texts.icon = conditionIconName(day, code);
    texts.condition = conditionDescription(day, code);
    return texts;
}

std::string ObservationFormatting::pressure(const UnitRows& rows, std::string_view pressure) {
    const UnitChoice unit = choice(rows);
    const float m = number(pressure);
    if (unit.defaultRow || unit.is(UnitOption::millibar)) return print("%.0f mBar", m);
    if (unit.is(UnitOption::inchesOfMercury)) return print("%.1f inHg", UnitFormat::inchesOfMercury(m));
    if (unit.is(UnitOption::millimetresOfMercury))
        return print("%.1f mmHg", UnitFormat::millimetresOfMercury(m));
    if (unit.is(UnitOption::hectopascal)) return print("%.0f hPa", m);
    if (unit.is(UnitOption::kilopascal)) return print("%.1f kPa", UnitFormat::kilopascal(m));
    if (unit.is(UnitOption::torr)) return print("%.1f torr", UnitFormat::millimetresOfMercury(m));
    return "";
}

std::string ObservationFormatting::precipitation(const UnitRows& rows, std::string_view rain) {
    const UnitChoice unit = choice(rows);
    const float r = number(rain);
    if (unit.defaultRow) return print("%.1f", r) + " mm";
    if (unit.is(UnitOption::millimetres))
        return r > 10.0f ? print("%.1f", UnitFormat::centimetres(r)) + " cm" : print("%.1f", r) + " mm";
    if (unit.is(UnitOption::inches)) return print("%.2f", UnitFormat::inches(r)) + " in";
    return "";
}

ObservationFormatting::WindTexts ObservationFormatting::windSpeed(const UnitRows& rows,
                                                                  std::string_view wind) {
    const UnitChoice unit = choice(rows);
    const float w = number(wind);
    if (unit.defaultRow || unit.is(UnitOption::kmh))
        return {print("%.0f", w), localized("weather_components_instruments_wind_speed_kmh")};
    if (unit.is(UnitOption::mph))
        return {print("%.1f", UnitFormat::milesPerHour(w)),
                localized("weather_components_instruments_wind_speed_mph")};
    if (unit.is(UnitOption::metresPerSecond))
        return {print("%.1f", UnitFormat::metresPerSecond(w)),
                localized("weather_components_instruments_wind_speed_ms")};
    if (unit.is(UnitOption::knots))
        return {print("%.1f", UnitFormat::knots(w)),
                localized("weather_components_instruments_wind_speed_knots")};
    if (unit.is(UnitOption::beaufort))
        return {print("%.0f", beaufortForce(UnitFormat::knots(w))),
                localized("weather_components_instruments_wind_speed_beaufort")};
    return {};
}

float ObservationFormatting::beaufortForce(float knots) {
    // The upper bound (included) of forces 1 to 16 in knots; force 0 lies below 1, force 17
    // above 106.
    static constexpr float kUpper[] = {3, 6, 10, 16, 21, 27, 33, 40, 47, 55, 63, 72, 85, 89, 99, 106};
    if (knots < 1) return 0;
    if (knots >= 1 && knots <= kUpper[0]) return 1;
    for (std::size_t force = 1; force < std::size(kUpper); ++force)
        if (knots > kUpper[force - 1] && knots <= kUpper[force]) return static_cast<float>(force + 1);
    if (knots > kUpper[std::size(kUpper) - 1]) return 17;
    return 0;  // not a number: no line holds
}
