#include "instruments/hygrometer/HygrometerTile.h"

#include <utility>

#include "instruments/hygrometer/HygrometerReading.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

namespace hygrometer_tile {

void updateReading(State& state, const std::string& current, double degreesPerPercent) {
    state.layout = std::make_shared<LayoutSettings>();
    const HygrometerReading reading = HygrometerReading::of(current, degreesPerPercent);
    if (reading.angle)
        view::withAnimation(view::Animation::linear(1), [&] { state.hygrometer_angle = *reading.angle; });
    else
        state.hygrometer_angle = 0;  // at rest on 0 %, without turning
    state.description = reading.descriptionKey.empty()
                            ? std::string()
                            : localizedString(reading.descriptionKey, "components");
}

namespace {

view::View readingBlock(const State& state, const std::string& current, bool edition,
                        const TileFonts& fonts) {
    using namespace platform::view;
    const Color ink = edition ? Color::black() : Color::white();
    const std::string value = HygrometerReading::of(current, 1).value;
    std::vector<View> rows{
        HStack({Text("%@%%", {value})
                    .font(fonts.font(edition ? TextStyle::title2 : TextStyle::title3))
                    .bold()
                    .foregroundColor(ink)}),
        Text(""),
        HStack({Text(*state.description)
                    .font(fonts.font(edition ? TextStyle::body : TextStyle::footnote))
                    .bold()
                    .foregroundColor(ink)
                    .fixedSize(false, true)}),
    };
    if (edition) rows.push_back(Text(""));
    return VStack(alignment::center, std::nullopt, std::move(rows)).padding();
}

}  // namespace

view::View tile(State& state, const Inputs& inputs, const Drawing& drawing) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    const Angle angle = Angle::degrees(*state.hygrometer_angle);
    instrument_tile::Header header{"components_components_hygrometer", "components_hygrometer"};
    header.dot = drawing.onDashboard;
    const std::string& current = inputs.current;

    View background = instrument_tile::cardBackground();
    std::vector<View> column;
    if (drawing.edition) {
        header.invertIcon = false;
        header.textColor = Color::black();
        background =
            ZStack(alignment::center,
                   {Image("instruments_hygrometer_odrin_background").resizable().cornerRadius(12),
                    Image("instruments_hygrometer_odrin_3").resizable().scaledToFit(),
                    Image("instruments_hygrometer_odrin_1").resizable().scaledToFit().rotationEffect(angle),
                    Image("instruments_hygrometer_odrin_2").resizable().scaledToFit()});
        column = {instrument_tile::header(header, fonts), Spacer(),
                  readingBlock(state, current, true, fonts)};
    } else {
        column = {instrument_tile::header(header, fonts), Spacer(),
                  ZStack(alignment::center,
                         {Image("Hygrometer").resizable().scaledToFit(),
                          Image("Hygrometer_needle").resizable().scaledToFit().rotationEffect(angle)}),
                  Spacer(), readingBlock(state, current, false, fonts)};
    }
    View label = ZStack({VStack(alignment::center, std::nullopt, std::move(column))});
    const double degreesPerPercent = drawing.edition ? kEditionDegreesPerPercent : kStandardDegreesPerPercent;
    std::optional<View> destination;
    if (drawing.onDashboard)
        destination = instrument_tile::detailDestination(
            InstrumentsHygrometerDetailView{inputs.isWeatherLoaded, inputs.id, inputs.id_location,
                                            inputs.id_skin, inputs.forecast_days, inputs.utc_offset},
            "components_hygrometer");
    return instrument_tile::tile(
        std::move(background), std::move(label), std::move(destination), inputs.isWeatherLoaded, current,
        [&state, current, degreesPerPercent] { updateReading(state, current, degreesPerPercent); });
}

}  // namespace hygrometer_tile
