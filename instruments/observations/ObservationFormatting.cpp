#include "instruments/observations/ObservationFormatting.h"

#include <cmath>
#include <iterator>

#include "platform/core/NumberText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "weather/ConditionCodeTable.h"

using platform::core::NumberText;

namespace {

constexpr std::string_view kComment = "WeatherView";

// The single-precision constants of the conversions.
constexpr float kFahrenheitFactor = 1.8f;
constexpr float kFahrenheitOffset = 32.0f;
constexpr float kKelvinOffset = 273.15f;
constexpr float kMilesPerKilometre = 0.621371f;
constexpr float kInchesOfMercuryPerMillibar = 0.029529987f;
constexpr float kMillibarPerMillimetreOfMercury = 1.33322f;
constexpr float kMillibarPerKilopascal = 10.0f;
constexpr float kInchesPerMillimetre = 0.0393701f;
constexpr float kMetresPerSecondPerKmh = 0.277778f;
constexpr float kKnotsPerKmh = 0.539957f;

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
        t = number(current) * kFahrenheitFactor + kFahrenheitOffset;
        p = number(perceived) * kFahrenheitFactor + kFahrenheitOffset;
        format = "%.0f°F";
    } else if (unit.is(UnitOption::kelvin)) {
        t = number(current) + kKelvinOffset;
        p = number(perceived) + kKelvinOffset;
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
        numberText = print("%.1f", number(visibility) * kMilesPerKilometre);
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
    if (unit.is(UnitOption::inchesOfMercury)) return print("%.1f inHg", m * kInchesOfMercuryPerMillibar);
    if (unit.is(UnitOption::millimetresOfMercury))
        return print("%.1f mmHg", m / kMillibarPerMillimetreOfMercury);
    if (unit.is(UnitOption::hectopascal)) return print("%.0f hPa", m);
    if (unit.is(UnitOption::kilopascal)) return print("%.1f kPa", m / kMillibarPerKilopascal);
    if (unit.is(UnitOption::torr)) return print("%.1f torr", m / kMillibarPerMillimetreOfMercury);
    return "";
}

std::string ObservationFormatting::precipitation(const UnitRows& rows, std::string_view rain) {
    const UnitChoice unit = choice(rows);
    const float r = number(rain);
    if (unit.defaultRow) return print("%.1f", r) + " mm";
    if (unit.is(UnitOption::millimetres))
        return r > 10.0f ? print("%.1f", r / 10.0f) + " cm" : print("%.1f", r) + " mm";
    if (unit.is(UnitOption::inches)) return print("%.2f", r * kInchesPerMillimetre) + " in";
    return "";
}

ObservationFormatting::WindTexts ObservationFormatting::windSpeed(const UnitRows& rows,
                                                                  std::string_view wind) {
    const UnitChoice unit = choice(rows);
    const float w = number(wind);
    if (unit.defaultRow || unit.is(UnitOption::kmh))
        return {print("%.0f", w), localized("weather_components_instruments_wind_speed_kmh")};
    if (unit.is(UnitOption::mph))
        return {print("%.1f", w * kMilesPerKilometre),
                localized("weather_components_instruments_wind_speed_mph")};
    if (unit.is(UnitOption::metresPerSecond))
        return {print("%.1f", w * kMetresPerSecondPerKmh),
                localized("weather_components_instruments_wind_speed_ms")};
    if (unit.is(UnitOption::knots))
        return {print("%.1f", w * kKnotsPerKmh),
                localized("weather_components_instruments_wind_speed_knots")};
    if (unit.is(UnitOption::beaufort))
        return {print("%.0f", beaufortForce(w * kKnotsPerKmh)),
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
