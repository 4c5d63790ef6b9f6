#include "instruments/visibility/InstrumentsVisibilityView.h"

#include <limits>
#include <optional>
#include <utility>

#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/observations/ObservationFormatting.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

namespace {

std::optional<double> kilometresOf(std::string_view text) {
    return instrument_reading::reading(text, 0, std::numeric_limits<double>::max());
}

}  // namespace

view::View InstrumentsVisibilityView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    auto line = [&](const std::string& text, TextStyle style) {
        return instrument_tile::textLine(text, style, fonts);
    };
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_visibility", "components_visibility"}, fonts),
         Spacer(), ZStack({line(*state.vis, TextStyle::title)}), Spacer(),
         VStack(alignment::center, std::nullopt,
                {line(*state.vis_desc, TextStyle::title3), Text(""), Text("")})
             .padding()})});
    View destination = instrument_tile::detailDestination(
        InstrumentsVisibilityDetailView{isWeatherLoaded, id, id_location, id_skin, forecast_days, utc_offset},
        "components_visibility");
    return instrument_tile::tile(
        instrument_tile::cardBackground(), std::move(label), std::move(destination), isWeatherLoaded,
        visibility, [tile = *this, &state] { tile.updateVisibility(state); }, state.userUnitsViewModel.get());
}

void InstrumentsVisibilityView::updateVisibility(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadDistanceUnit(
        [&](const UnitRows& rows) { state.vis = valueText(rows, visibility); });
    const std::string key = classKey(visibility);
    state.vis_desc = key.empty() ? std::string() : localizedString(key, "WeatherView");
}

std::string InstrumentsVisibilityView::classKey(std::string_view kilometres) {
    const auto v = kilometresOf(kilometres);
    if (!v) return "";
    const float km = float(*v);
    const int visibilityClass = km >= 15 ? 5 : km >= 10 ? 4 : km >= 4 ? 3 : km >= 1 ? 2 : 1;
    return "weather_components_instruments_sky_visibility_" + std::to_string(visibilityClass);
}

std::string InstrumentsVisibilityView::valueText(const UnitRows& rows, std::string_view kilometres) {
    const auto v = kilometresOf(kilometres);
    std::string text =
        ObservationFormatting::visibility(rows, v ? kilometres : "0", "", "", ObservationForm::detailPage)
            .vis;
    return v ? text : instrument_reading::withoutNumber(std::move(text));
}
