#include "instruments/anemometer/BrisalTile.h"

#include <cmath>
#include <utility>

#include "instruments/anemometer/WindUnit.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "platform/core/MainQueue.h"
#include "platform/view/LocalizedText.h"
#include "ui/AppColor.h"
#include "ui/ImageLookup.h"
#include "units/UnitCategory.h"

namespace view = platform::view;

namespace brisal_tile {

Reading Reading::of(const UnitRows& rows, const std::string& current) {
    const auto option = chosenUnitOption(UnitCategory::wind, rows);
    if (!option) return {};
    const wind_unit::Unit& unit = wind_unit::unit(*option);
    Reading reading{unit.dial, std::string(instrument_reading::kNoData), wind_unit::unitText(*option),
                    std::nullopt};
    const auto kmh = wind_unit::speed(current);
    if (!kmh) return reading;
    reading.windText =
        view::formatText(unit.format, {double(wind_unit::convertedForTile(float(*kmh), *option))});
    if (*kmh <= 0) return reading;
    const double period = *kmh > kFastestKmh ? 1.0 / 11 : 30 / *kmh;
    if (std::isfinite(period) && period > 0) reading.period = period;
    return reading;
}

void updateAngles(State& state, view::WeakState<State> weak, const anemometer_tile::Inputs& inputs) {
    state.layout = std::make_shared<LayoutSettings>();
    state.degree_angle = anemometer_tile::downwindAngle(inputs.degree);
    const std::string current = inputs.current;
    state.userUnitsViewModel->loadWindUnit(
        [&state, weak, current](const UnitRows& rows) { updateWindText(state, weak, rows, current); });
}

void updateWindText(State& state, view::WeakState<State> weak, const UnitRows& rows,
                    const std::string& current) {
    const Reading reading = Reading::of(rows, current);
    state.imageText = reading.imageText;
    state.windText = reading.windText;
    state.unitText = reading.unitText;
    const bool turning = *state.current_angle != 0;
    if (!reading.period) {
        // At rest at once: no repeating turn of no length is ever started.
        state.current_angle = 0;
        state.velocity = 0;
        return;
    }
    const double period = *reading.period;
    if (turning && *state.velocity == period) return;  // already turning at this speed
    state.velocity = period;
    if (!turning) {
        state.current_angle = 360;
        return;
    }
    // Another speed: back to the start without animating, then the new turn from the next
    // turn of the main queue, so the repeating rotation takes the new period.
    state.current_angle = 0;
    platform::core::mainAsync([weak] {
        if (auto* s = weak.get(); s && *s->velocity > 0) s->current_angle = 360;
    });
}

view::View tile(State& state, view::WeakState<State> weak, const anemometer_tile::Inputs& inputs,
                bool onDashboard) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    std::vector<View> layers;
    if (auto face = ImageLookup::imageNamed(*state.imageText))
        layers.push_back(face->resizable().scaledToFit());
    layers.push_back(Image("instruments_anemometer_brisal_ring").resizable().scaledToFit());
    // The turbine's own animation: one linear turn per period, repeated; none back to rest.
    const double turbine = *state.current_angle;
    std::optional<Animation> spin;
    if (turbine != 0 && *state.velocity > 0) spin = Animation::linear(*state.velocity).repeatForever(false);
    layers.push_back(Image("instruments_anemometer_brisal_turbine")
                         .resizable()
                         .scaledToFit()
                         .rotationEffect(Angle::degrees(turbine))
                         .animation(spin, turbine)
                         .accessibilityIdentifier("brisal_turbine"));
    layers.push_back(Image("instruments_anemometer_brisal_ring_3").resizable().scaledToFit());
    layers.push_back(Image("instruments_anemometer_brisal_ring_2").resizable().scaledToFit());
    layers.push_back(Image("instruments_anemometer_brisal_direction")
                         .resizable()
                         .scaledToFit()
                         .rotationEffect(Angle::degrees(*state.degree_angle))
                         .animation(Animation::linear(1), *state.degree_angle));
    instrument_tile::Header header{"components_components_anemometer", "components_anemometer"};
    header.dot = onDashboard;
    const std::string speed =
        view::formatText(view::localizedText("%@ %@"), {*state.windText, *state.unitText});
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header(header, fonts), Spacer(), ZStack(alignment::center, std::move(layers)),
         Spacer(), anemometer_tile::readout(speed, inputs.direction, **state.layout)})});
    std::optional<View> destination;
    if (onDashboard) destination = anemometer_tile::detailPage(inputs);
    return instrument_tile::tile(
        RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(kCardColour)),
        std::move(label), std::move(destination), inputs.isWeatherLoaded,
        inputs.current + "\n" + inputs.degree, [&state, weak, inputs] { updateAngles(state, weak, inputs); },
        state.userUnitsViewModel.get());
}

}  // namespace brisal_tile
