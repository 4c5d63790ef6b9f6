#include "instruments/anemometer/AnemometerTile.h"

#include <algorithm>
#include <utility>

#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/anemometer/WindUnit.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "ui/ImageLookup.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;

namespace anemometer_tile {

double downwindAngle(const std::string& degree) {
    const double from = instrument_reading::number(degree).value_or(0);
    return from <= 180 ? from + 180 : from - 180;
}

Reading Reading::of(const UnitRows& rows, const std::string& current) {
    const auto option = chosenUnitOption(UnitCategory::wind, rows);
    if (!option) return {};
    const wind_unit::Unit& unit = wind_unit::unit(*option);
    Reading reading{unit.dial, std::string(instrument_reading::kNoData), wind_unit::unitText(*option), 0.0};
    const auto kmh = wind_unit::speed(current);
    if (!kmh) return reading;
    const float value = wind_unit::convertedForTile(float(*kmh), *option);
    reading.windText = view::formatText(unit.format, {double(value)});
    // The needle in double precision, from the converted speed (the class for Beaufort).
    const double speed = *option == UnitOption::beaufort ? double(value) : UnitFormat::speed(*kmh, *option);
    reading.angle = std::min(speed * unit.degreesPerUnit, kHighestAngle);
    return reading;
}

void updateAngles(State& state, const Inputs& inputs) {
    state.layout = std::make_shared<LayoutSettings>();
    const double arrow = downwindAngle(inputs.degree);
    view::withAnimation(view::Animation::linear(1), [&] { state.degree_angle = arrow; });
    const std::string current = inputs.current;
    state.userUnitsViewModel->loadWindUnit(
        [&state, current](const UnitRows& rows) { updateWindText(state, rows, current); });
}

void updateWindText(State& state, const UnitRows& rows, const std::string& current) {
    const Reading reading = Reading::of(rows, current);
    if (!reading.angle)
        state.current_angle = std::min(*state.current_angle, kHighestAngle);  // no unit: the needle stays
    else if (!wind_unit::speed(current))
        state.current_angle = 0;  // at rest on the scale's start, without turning
    else
        view::withAnimation(view::Animation::linear(1), [&] { state.current_angle = *reading.angle; });
    state.imageText = reading.imageText;
    state.windText = reading.windText;
    state.unitText = reading.unitText;
}

view::View readout(const std::string& speed, const std::string& direction, const LayoutSettings& layout) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(layout);
    return VStack(
               alignment::center, std::nullopt,
               {HStack(
                    {Text(speed).font(fonts.font(TextStyle::title3)).bold().foregroundColor(Color::white())}),
                Text(""),
                HStack({Text(direction)
                            .font(fonts.font(TextStyle::footnote))
                            .bold()
                            .foregroundColor(Color::white())
                            .fixedSize(false, true)})})
        .padding();
}

view::View detailPage(const Inputs& inputs) {
    return instrument_tile::detailDestination(
        InstrumentsAnemometerDetailView{{inputs.isWeatherLoaded, inputs.id, inputs.id_location,
                                         inputs.id_skin, inputs.forecast_days, inputs.utc_offset}},
        "components_anemometer");
}

view::View tile(State& state, const Inputs& inputs, bool onDashboard) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    std::vector<View> layers;
    // An option that is no wind unit has no scale.
    if (auto face = ImageLookup::imageNamed(*state.imageText))
        layers.push_back(face->resizable().scaledToFit());
    layers.push_back(Image("Anemometer_compass").resizable().scaledToFit());
    layers.push_back(Image("Anemometer_direction")
                         .resizable()
                         .scaledToFit()
                         .rotationEffect(Angle::degrees(*state.degree_angle)));
    layers.push_back(Image("Anemometer_needle")
                         .resizable()
                         .scaledToFit()
                         .rotationEffect(Angle::degrees(*state.current_angle)));
    instrument_tile::Header header{"components_components_anemometer", "components_anemometer"};
    header.dot = onDashboard;
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header(header, fonts), Spacer(), ZStack(alignment::center, std::move(layers)),
         Spacer(), readout(*state.windText + " " + *state.unitText, inputs.direction, **state.layout)})});
    std::optional<View> destination;
    if (onDashboard) destination = detailPage(inputs);
    return instrument_tile::tile(
        instrument_tile::cardBackground(), std::move(label), std::move(destination), inputs.isWeatherLoaded,
        inputs.current + "\n" + inputs.degree, [&state, inputs] { updateAngles(state, inputs); },
        state.userUnitsViewModel.get());
}

}  // namespace anemometer_tile
