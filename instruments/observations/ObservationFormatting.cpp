#include "instruments/observations/ObservationFormatting.h"

#include <array>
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

// How a category's number is printed in each of its options, the category's default first.
struct NumberFormat {
    std::int64_t option;
    const char* format;
};

constexpr std::array<NumberFormat, 3> kTemperature = {{
    {UnitOption::celsius, "%.0f"},
    {UnitOption::fahrenheit, "%.0f"},
    {UnitOption::kelvin, "%.0f"},
}};

constexpr std::array<NumberFormat, 2> kVisibility = {{
    {UnitOption::kilometres, "%.0f"},
    {UnitOption::miles, "%.1f"},
}};

constexpr std::array<NumberFormat, 6> kPressure = {{
    {UnitOption::millibar, "%.0f"},
    {UnitOption::inchesOfMercury, "%.1f"},
    {UnitOption::millimetresOfMercury, "%.1f"},
    {UnitOption::hectopascal, "%.0f"},
    {UnitOption::kilopascal, "%.1f"},
    {UnitOption::torr, "%.1f"},
}};

constexpr std::array<NumberFormat, 2> kPrecipitation = {{
    {UnitOption::millimetres, "%.1f"},
    {UnitOption::inches, "%.2f"},
}};

constexpr std::array<NumberFormat, 5> kWind = {{
    {UnitOption::kmh, "%.0f"},
    {UnitOption::mph, "%.1f"},
    {UnitOption::metresPerSecond, "%.1f"},
    {UnitOption::knots, "%.1f"},
    {UnitOption::beaufort, "%.0f"},
}};

// The table's entry for the option the rows choose in `category`; none for a choice that is
// none of the category's options.
template <std::size_t N>
const NumberFormat* entryFor(const ObservationFormatting::UnitChoice& choice, UnitCategory category,
                             const std::array<NumberFormat, N>& table) {
    const auto option = choice.option(category);
    return option ? findUnitEntry(table, *option) : nullptr;
}

}  // namespace

ObservationFormatting::UnitChoice ObservationFormatting::choice(const UnitRows& rows) {
    if (rows.empty()) return UnitChoice{true, std::nullopt};
    const UserUnitsViewLocalDB& first = rows.front();
    if (first.id == std::int64_t{0}) return UnitChoice{true, std::nullopt};
    return UnitChoice{false, first.units_id};
}

std::optional<std::int64_t> ObservationFormatting::UnitChoice::option(UnitCategory category) const {
    const UnitCategoryInfo& info = unitCategoryInfo(category);
    if (defaultRow) return info.defaultOption();
    if (unitsId && info.hasOption(*unitsId)) return *unitsId;
    return std::nullopt;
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
    const NumberFormat* unit = entryFor(choice(rows), UnitCategory::temperature, kTemperature);
    if (!unit) return {};
    auto text = [unit](std::string_view celsius) {
        return print(unit->format, UnitFormat::temperature(number(celsius), unit->option)) +
               UnitFormat::temperatureSymbol(unit->option);
    };
    TemperatureTexts texts{text(current), text(perceived)};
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
    VisibilityTexts texts;
    if (const NumberFormat* unit = entryFor(choice(rows), UnitCategory::distance, kVisibility)) {
        texts.vis = print(unit->format, UnitFormat::distance(number(visibility), unit->option)) + " " +
                    UnitFormat::distanceSymbol(unit->option);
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
    const NumberFormat* unit = entryFor(choice(rows), UnitCategory::pressure, kPressure);
    if (!unit) return "";
    return print(unit->format, UnitFormat::pressure(number(pressure), unit->option)) + " " +
           UnitFormat::pressureSymbol(unit->option);
}

std::string ObservationFormatting::precipitation(const UnitRows& rows, std::string_view rain) {
    const UnitChoice chosen = choice(rows);
    const NumberFormat* unit = entryFor(chosen, UnitCategory::precipitation, kPrecipitation);
    if (!unit) return "";
    const float r = number(rain);
    // A stored choice of millimetres turns to centimetres above 10 mm; the default row stays in mm.
    if (!chosen.defaultRow && unit->option == UnitOption::millimetres && r > 10.0f)
        return print(unit->format, UnitFormat::centimetres(r)) + " cm";
    return print(unit->format, UnitFormat::precipitation(r, unit->option)) + " " +
           UnitFormat::precipitationSymbol(unit->option);
}

ObservationFormatting::WindTexts ObservationFormatting::windSpeed(const UnitRows& rows,
                                                                  std::string_view wind) {
    const NumberFormat* unit = entryFor(choice(rows), UnitCategory::wind, kWind);
    if (!unit) return {};
    const float w = number(wind);
    const float speed = unit->option == UnitOption::beaufort ? beaufortForce(UnitFormat::knots(w))
                                                             : UnitFormat::speed(w, unit->option);
    return {print(unit->format, speed), localized(UnitFormat::speedKey(unit->option))};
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
