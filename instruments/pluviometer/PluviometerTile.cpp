#include "instruments/pluviometer/PluviometerTile.h"

#include <utility>

#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/PluviometerVessel.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace pluviometer_tile {

void updatePluviometerScale(State& state, const std::string& precip) {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadPrecipitationUnit([&state, precip](const UnitRows& rows) {
        PluviometerScale scale = *state.scale;
        scale.update(rows, precip);
        state.scale = std::move(scale);
    });
}

view::View tile(State& state, const Inputs& inputs, const Drawing& drawing) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    const PluviometerScale& scale = *state.scale;
    const Color ink = drawing.edition ? AppColor::hex(kQuentaInk) : Color::white();
    instrument_tile::Header header{"components_components_pluviometer", "components_pluviometer"};
    header.dot = drawing.onDashboard;
    View background = instrument_tile::cardBackground();
    if (drawing.edition) {
        header.invertIcon = false;
        header.textColor = Color::black();
        background = RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(kQuentaCard));
    }
    View vessel = View(PluviometerVessel{PluviometerScale::vesselPercent(scale.percent), scale.min, scale.med,
                                         scale.max, scale.unitMetricInches, scale.metricMmCm,
                                         drawing.edition ? PluviometerVessel::Style::quenta
                                                         : PluviometerVessel::Style::standard})
                      .scaleEffect(0.8);
    View value =
        VStack(alignment::center, std::nullopt,
               {HStack({Text(scale.precipText)
                            .font(fonts.font(TextStyle::title3))
                            .bold()
                            .foregroundColor(ink)
                            .multilineTextAlignment(TextAlignment::center)
                            .fixedSize(false, true)}),
                Text(""),
                HStack({Text(localizedString("weather_components_instruments_pluviometer_now", "components"))
                            .font(fonts.font(TextStyle::footnote))
                            .bold()
                            .foregroundColor(ink)
                            .multilineTextAlignment(TextAlignment::center)
                            .fixedSize(false, true)})})
            .padding();
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header(header, fonts), Spacer(), std::move(vessel), Spacer(), std::move(value)})});
    std::optional<View> destination;
    if (drawing.onDashboard)
        destination = instrument_tile::detailDestination(
            InstrumentsPluviometerDetailView{{inputs.isWeatherLoaded, inputs.id, inputs.id_location,
                                              inputs.id_skin, inputs.forecast_days, inputs.utc_offset}},
            "components_pluviometer");
    const std::string precip = inputs.precip;
    return instrument_tile::tile(
        std::move(background), std::move(label), std::move(destination), inputs.isWeatherLoaded, precip,
        [&state, precip] { updatePluviometerScale(state, precip); }, state.userUnitsViewModel.get());
}

}  // namespace pluviometer_tile
