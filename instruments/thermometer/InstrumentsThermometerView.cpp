#include "instruments/thermometer/InstrumentsThermometerView.h"

#include <algorithm>
#include <utility>

#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/thermometer/ThermometerUnit.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;

view::View InstrumentsThermometerView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);

    View values = VStack(alignment::center, std::nullopt,
                         {HStack({Text(*state.currentText)
                                      .font(fonts.font(TextStyle::title3))
                                      .bold()
                                      .foregroundColor(Color::white())
                                      .multilineTextAlignment(TextAlignment::center)}),
                          Text(""),
                          HStack({Text(*state.perceivedText)
                                      .font(fonts.font(TextStyle::footnote))
                                      .bold()
                                      .foregroundColor(Color::white())
                                      .multilineTextAlignment(TextAlignment::center)
                                      .fixedSize(false, true)})})
                      .padding();
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_thermometer", "components_thermometer"}, fonts),
         Spacer(), drawing(state), Spacer(), std::move(values)})});

    View destination = instrument_tile::detailDestination(
        InstrumentsThermometerDetailView{isWeatherLoaded, id, id_location, id_skin, forecast_days,
                                         utc_offset},
        "components_thermometer");
    return instrument_tile::tile(
        instrument_tile::cardBackground(), std::move(label), std::move(destination), isWeatherLoaded,
        readingInputs(),
        [tile = *this, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadTemperatureUnit(
                [&](const UnitRows& rows) { tile.updateUnitTexts(state, rows); });
        },
        state.userUnitsViewModel.get());
}

view::View InstrumentsThermometerView::drawing(const State& state) const {
    using namespace platform::view;
    std::vector<View> layers{Image(*state.thermometer_image).resizable().scaledToFit()};
    if (isWeatherLoaded)
        layers.push_back(
            ZStack(alignment::bottom,
                   {Rectangle().fill(Color::red().opacity(0)),
                    Rectangle().fill(*state.thermometerColor).frame(kColumnWidth, *state.sliderHeight)})
                .frame(kColumnWidth, *state.maxHeight, alignment::bottom));
    layers.push_back(Image(*state.thermometer_ball_color).resizable().scaledToFit());
    layers.push_back(Image(*state.thermometer_scale).resizable().scaledToFit());
    layers.push_back(Image(*state.thermometer_top_layer).resizable().scaledToFit());
    return ZStack(alignment::center, std::move(layers))
        .overlay(scaleLabel(*state.maxTemp).offset(-45, -48))
        .overlay(scaleLabel(*state.minTemp).offset(-45, 0));
}

view::View InstrumentsThermometerView::scaleLabel(const std::string& text) const {
    using namespace platform::view;
    return Text(text)
        .font(Font::caption2())
        .fontWeight(FontWeight::medium)
        .foregroundColor(Color::white())
        .padding(EdgeInsets{2, 10, 2, 10})
        .background(Color::white().opacity(0.1))
        .cornerRadius(10);
}

void InstrumentsThermometerView::updateUnitTexts(State& state, const UnitRows& rows) const {
    using instrument_reading::kNoData;
    const auto celsius = instrument_reading::temperature(current);
    const auto perceivedCelsius = instrument_reading::temperature(perceived);

    if (const auto option = chosenUnitOption(UnitCategory::temperature, rows)) {
        const thermometer_unit::Unit& unit = thermometer_unit::unit(*option);
        const std::string symbol = UnitFormat::temperatureSymbol(*option);
        // In single precision, as the tile has always shown them.
        auto shown = [&](const std::optional<double>& c) {
            if (!c) return std::string(kNoData) + symbol;
            const float value = UnitFormat::temperature(float(*c), *option);
            return view::formatText("%.0f" + symbol, {double(value)});
        };
        state.currentText = shown(celsius);
        state.perceivedText =
            localizedString("weather_components_instruments_temperature_perceived", "WeatherView") + " " +
            shown(perceivedCelsius);
        state.minTemp = std::to_string(unit.scaleLow) + symbol;
        state.maxTemp = std::to_string(unit.scaleHigh) + symbol;
    } else {
        state.currentText = std::string();
        state.perceivedText = std::string();
    }

    if (!celsius) {
        // No reading: the column rests at the scale's start, without rising to it.
        state.thermometer_ball_color = std::string("Thermometer_ball_blue");
        state.thermometerColor = view::Color::blue();
        state.sliderHeight = columnHeight(kScaleBottom);
        return;
    }
    const float c = float(*celsius);
    const bool cold = isCold(c);
    state.thermometer_ball_color = std::string(cold ? "Thermometer_ball_blue" : "Thermometer_ball_red");
    state.thermometerColor = cold ? view::Color::blue() : view::Color::red();
    view::withAnimation(view::Animation::linear(1), [&] { state.sliderHeight = columnHeight(c); });
}

float InstrumentsThermometerView::columnHeight(float celsius) {
    const float c = std::clamp(celsius, kScaleBottom, kScaleTop);
    return c >= 0 ? 33.0f + 1.2f * c : 25.0f + 1.2f * c;
}

bool InstrumentsThermometerView::isCold(float celsius) {
    return celsius < 4;
}
