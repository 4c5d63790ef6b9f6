#include "instruments/uvmeter/UvMeterTile.h"

#include <optional>
#include <utility>

#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/UvMeterReading.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

namespace uv_meter_tile {

void updateMeter(State& state, const std::string& current, bool edition) {
    state.layout = std::make_shared<LayoutSettings>();
    const UvMeterReading reading =
        edition ? UvMeterReading::tessor(current) : UvMeterReading::standard(current);
    if (reading.angle)
        view::withAnimation(view::Animation::linear(1), [&] { state.angle = *reading.angle; });
    else
        state.angle = 0;  // at rest on the scale's start, without turning
    state.color = reading.colour ? *reading.colour : view::Color::white();
    state.description =
        reading.descriptionKey.empty()
            ? std::string()
            : localizedString(reading.descriptionKey,
                              edition ? "InstrumentsUVmeterTessorDescriptionView" : "WeatherView");
}

namespace {

view::View bandBlock(const State& state, const std::string& value, const TileFonts& fonts) {
    using namespace platform::view;
    return VStack(alignment::center, std::nullopt,
                  {HStack({Text(*state.description)
                               .font(fonts.font(TextStyle::title3))
                               .bold()
                               .foregroundColor(Color::white())}),
                   Text(""),
                   HStack({Text("%@ UV", {value})
                               .font(fonts.font(TextStyle::footnote))
                               .bold()
                               .foregroundColor(Color::white())
                               .fixedSize(false, true)})});
}

}  // namespace

view::View tile(State& state, const Inputs& inputs, const Drawing& drawing) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    const Angle angle = Angle::degrees(*state.angle);
    instrument_tile::Header header{"components_components_uv_meter", "components_uv_meter"};
    header.dot = drawing.onDashboard;
    const std::string& current = inputs.current;
    const std::string value =
        (drawing.edition ? UvMeterReading::tessor(current) : UvMeterReading::standard(current)).value;

    View background = instrument_tile::cardBackground();
    std::vector<View> column;
    if (drawing.edition) {
        background = ZStack(
            alignment::center,
            {Image("instruments_uv_meter_tessor_background").resizable().cornerRadius(12),
             Image("instruments_uv_meter_tessor_ring").resizable().scaledToFit(),
             Image("instruments_uv_meter_tessor_needle").resizable().scaledToFit().rotationEffect(angle),
             Image("instruments_uv_meter_tessor_indicator").resizable().scaledToFit()});
        column = {instrument_tile::header(header, fonts), Spacer(),
                  bandBlock(state, value, fonts).padding(10)};
    } else {
        column = {
            instrument_tile::header(header, fonts), Spacer(),
            ZStack(alignment::center,
                   {Image("UV_meter").resizable().scaledToFit(),
                    Image("UV_meter_needle").resizable().scaledToFit().rotationEffect(angle),
                    Text(value).font(fonts.font(TextStyle::title)).bold().foregroundColor(*state.color)}),
            Spacer(), bandBlock(state, value, fonts).padding()};
    }
    View label = ZStack({VStack(alignment::center, std::nullopt, std::move(column))});
    std::optional<View> destination;
    if (drawing.onDashboard)
        destination = instrument_tile::detailDestination(
            InstrumentsUvMeterDetailView{{inputs.isWeatherLoaded, inputs.id, inputs.id_location,
                                          inputs.id_skin, inputs.forecast_days, inputs.utc_offset},
                                         inputs.sunrise,
                                         inputs.sunset},
            "components_uv_meter");
    const bool edition = drawing.edition;
    return instrument_tile::tile(std::move(background), std::move(label), std::move(destination),
                                 inputs.isWeatherLoaded, current,
                                 [&state, current, edition] { updateMeter(state, current, edition); });
}

}  // namespace uv_meter_tile
