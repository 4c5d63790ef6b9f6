#include "instruments/sky/InstrumentsSkyView.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "platform/core/NumberText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"
#include "weather/ConditionCodeTable.h"

namespace view = platform::view;

namespace {

std::int64_t integerOr0(const std::string& text) {
    const auto number = instrument_reading::number(text);
    if (!number || std::fabs(*number) > 1e15 || *number != std::trunc(*number)) return 0;
    return std::int64_t(*number);
}

}  // namespace

std::string InstrumentsSkyView::visibilityText(const std::string& visibility, const UnitRows& rows) {
    const std::string label = localizedString("weather_components_instruments_sky_visibility", "WeatherView");
    // No text for a load that names no distance unit.
    const auto option = chosenUnitOption(UnitCategory::distance, rows);
    if (!option) return "";
    const auto km = instrument_reading::reading(visibility, 0, 1e6);
    // Kilometres in double precision, miles in single precision, as the tile has always shown them.
    const std::string number = !km ? std::string(instrument_reading::kNoData)
                               : *option == UnitOption::miles
                                   ? view::formatText("%.1f", {double(UnitFormat::miles(float(*km)))})
                                   : view::formatText("%.0f", {*km});
    return view::formatText(std::string("%@ %@ ") + UnitFormat::distanceSymbol(*option), {label, number});
}

void InstrumentsSkyView::updateSky(State& state, const UnitRows& rows) const {
    state.vis = visibilityText(visibility, rows);
    const std::int64_t day = integerOr0(is_day) == 1 ? 1 : 0;
    const std::int64_t code = integerOr0(weather_code);
    state.icon = conditionIconName(day, code);
    state.condition = conditionDescription(day, code);
}

view::View InstrumentsSkyView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    auto line = [&](const std::string& text, TextStyle style) {
        return instrument_tile::textLine(text, style, fonts);
    };
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_sky", "components_sky"}, fonts), Spacer(),
         ZStack({Image(*state.icon).resizable().scaledToFit()}), Spacer(),
         // The texts take the room they need first; the icon, scaled to fit, takes what is left.
         VStack(alignment::center, std::nullopt,
                {line(*state.condition, TextStyle::title3), Text(""), line(*state.vis, TextStyle::footnote)})
             .padding()
             .layoutPriority(1)})});
    View destination = instrument_tile::detailDestination(
        InstrumentsSkyDetailView{
            {isWeatherLoaded, id, id_location, id_skin, forecast_days, utc_offset}, is_day, sunrise, sunset},
        "components_sky");
    const auto tile = *this;
    return instrument_tile::tile(
        instrument_tile::cardBackground(), std::move(label), std::move(destination), isWeatherLoaded,
        is_day + "|" + visibility + "|" + weather_code,
        [tile, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadDistanceUnit(
                [&](const UnitRows& rows) { tile.updateSky(state, rows); });
        },
        state.userUnitsViewModel.get());
}
