#include "instruments/moon/InstrumentsMoonView.h"

#include <utility>

#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/moon/InstrumentsMoonDetailView.h"
#include "instruments/moon/MoonPhase.h"
#include "ui/LunarPhaseView.h"

namespace view = platform::view;

view::View InstrumentsMoonView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    auto line = [&](const std::string& text, TextStyle style) {
        return instrument_tile::textLine(text, style, fonts);
    };
    View texts = VStack(alignment::center, std::nullopt,
                        {line(*state.moon_description, TextStyle::title3), Text(""),
                         line(*state.moon_illumination, TextStyle::footnote)})
                     .padding();
    View disc = ZStack({View(LunarPhaseView{moon_phase::discValue(moon_phase)}).frame(kDiscSide, kDiscSide)});
    View label =
        ZStack({VStack(alignment::center, std::nullopt,
                       {instrument_tile::header({"components_components_moon", "components_moon"}, fonts),
                        Spacer(), std::move(disc), Spacer(), std::move(texts)})});

    View destination = instrument_tile::detailDestination(
        InstrumentsMoonDetailView{localtime, utc_offset, moon_fraction, moon_phase, moon_distance, moon_rise,
                                  moon_set, lat, lon},
        "components_moon");
    return instrument_tile::tile(instrument_tile::cardBackground(), std::move(label), std::move(destination),
                                 isWeatherLoaded, readingInputs(),
                                 [tile = *this, &state] { tile.updateMoon(state); });
}

void InstrumentsMoonView::updateMoon(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.moon_illumination = moon_phase::illuminationText(moon_fraction);
    state.moon_description = moon_phase::phaseName(moon_phase);
}
