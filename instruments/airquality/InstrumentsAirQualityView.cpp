#include "instruments/airquality/InstrumentsAirQualityView.h"

#include <utility>

#include "instruments/airquality/AirQualityRow.h"
#include "instruments/airquality/InstrumentsAirQualityDetailView.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "platform/core/NumberText.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

view::View InstrumentsAirQualityView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    auto text = [&](const std::string& value, TextStyle style) {
        return Text(value)
            .font(fonts.font(style))
            .bold()
            .foregroundColor(Color::white())
            .multilineTextAlignment(TextAlignment::center)
            .minimumScaleFactor(instrument_tile::kTextMinimumScale);
    };
    View middle =
        *state.is_api_in_error != 0
            ? View(HStack(
                  {Spacer(),
                   text(localizedString("weather_components_instruments_air_quality_offline", "WeatherView"),
                        TextStyle::title3),
                   Spacer()}))
            : View(ZStack(
                  {VStack(alignment::center, std::nullopt,
                          {HStack({text(*state.air_quality, TextStyle::title2), Spacer()}),
                           HStack({AirQualityRow{*state.data, 0, float(kScaleEnd)}}),
                           HStack({text(localizedString("US EPA Index", "WeatherView"), TextStyle::caption2),
                                   Spacer()})})
                       .padding()}));
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_air_quality", "components_air_quality"}, fonts),
         Spacer(), std::move(middle), Spacer(),
         VStack(alignment::center, std::nullopt,
                {HStack({text(*state.air_quality_desc, TextStyle::title3)}), Text(""), Text("")})
             .padding()})});
    View destination =
        instrument_tile::detailDestination(InstrumentsAirQualityDetailView{}, "components_air_quality");
    return instrument_tile::tile(instrument_tile::cardBackground(), std::move(label), std::move(destination),
                                 isWeatherLoaded, weatherapi_current_bulk_aqi_us_epa_index_arr,
                                 [tile = *this, &state] { tile.updateAirQuality(state); });
}

void InstrumentsAirQualityView::updateAirQuality(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    const std::string_view text = weatherapi_current_bulk_aqi_us_epa_index_arr;
    state.is_api_in_error = isOffline(text) ? 1 : 0;
    const auto n = index(text);
    // Without an index the dot rests at the scale's start.
    state.data = AirQualityData(n ? double(*n) : 0.0, 0, kScaleEnd, 0, kScaleEnd);
    state.air_quality =
        n ? localizedString("weather_components_instruments_air_quality_us_epa_index_" + std::to_string(*n),
                            "WeatherView")
          : std::string();
}

std::optional<std::int64_t> InstrumentsAirQualityView::index(std::string_view text) {
    const auto n = platform::core::NumberText::parseInteger(text);
    if (!n || *n < 1 || *n > 6) return std::nullopt;
    return n;
}

bool InstrumentsAirQualityView::isOffline(std::string_view text) {
    return platform::core::NumberText::parseInteger(text) == -1;
}
