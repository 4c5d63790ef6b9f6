#include "instruments/barometer/InstrumentsBarometerView.h"

#include <algorithm>
#include <utility>

#include "instruments/barometer/BarometerUnit.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "ui/ImageLookup.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;

view::View InstrumentsBarometerView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    const Image dial = ImageLookup::imageNamed(*state.imageText).value_or(Image("Barometer_mbar"));
    View gauge = ZStack(alignment::center, {dial.resizable().scaledToFit(),
                                            Image("Barometer_needle")
                                                .resizable()
                                                .scaledToFit()
                                                .rotationEffect(Angle::degrees(*state.barometer_angle))});
    View readout = VStack(alignment::center, std::nullopt,
                          {HStack({Text(*state.pressureText)
                                       .font(fonts.font(TextStyle::title3))
                                       .bold()
                                       .foregroundColor(Color::white())}),
                           Text(""),
                           HStack({Text(*state.unitText)
                                       .font(fonts.font(TextStyle::footnote))
                                       .bold()
                                       .foregroundColor(Color::white())
                                       .fixedSize(false, true)})})
                       .padding();
    View label = ZStack(
        {VStack(alignment::center, std::nullopt,
                {instrument_tile::header({"components_components_barometer", "components_barometer"}, fonts),
                 Spacer(), std::move(gauge), Spacer(), std::move(readout)})});
    View destination = instrument_tile::detailDestination(
        InstrumentsBarometerDetailView{isWeatherLoaded, id, id_location, id_skin, forecast_days, utc_offset},
        "components_barometer");
    return instrument_tile::tile(
        instrument_tile::cardBackground(), std::move(label), std::move(destination), isWeatherLoaded, current,
        [tile = *this, &state] { tile.updateNeedleAngle(state); }, state.userUnitsViewModel.get());
}

double InstrumentsBarometerView::needleAngle(std::optional<double> millibar) {
    if (!millibar) return 0;
    const double p = std::clamp(*millibar, kScaleStart, kScaleEnd);
    return ((p - kScaleStart) * kDegreesPer10) / 10;
}

void InstrumentsBarometerView::updateNeedleAngle(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    const auto millibar = instrument_reading::pressure(current);
    if (millibar)
        view::withAnimation(view::Animation::linear(1),
                            [&] { state.barometer_angle = needleAngle(millibar); });
    else
        state.barometer_angle = 0;  // at rest on the scale's start, without turning
    state.userUnitsViewModel->loadPressureUnit([&](const UnitRows& rows) { updateUnitTexts(state, rows); });
}

void InstrumentsBarometerView::updateUnitTexts(State& state, const UnitRows& rows) const {
    const auto option = chosenUnitOption(UnitCategory::pressure, rows);
    if (!option) {
        state.imageText = std::string();
        state.pressureText = std::string();
        state.unitText = std::string();
        return;
    }
    const barometer_unit::Unit& unit = barometer_unit::unit(*option);
    const auto millibar = instrument_reading::pressure(current);
    state.imageText = std::string(unit.dial);
    state.pressureText =
        millibar ? view::formatText(unit.tileFormat,
                                    {double(barometer_unit::convertedForTile(float(*millibar), *option))})
                 : std::string(instrument_reading::kNoData);
    state.unitText = std::string(UnitFormat::pressureSymbol(*option));
}
