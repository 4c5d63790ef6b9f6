#include "instruments/forecast/ForecastDailyView.h"

#include <algorithm>
#include <utility>

#include "instruments/forecast/DashboardCardParts.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDayRows.h"
#include "instruments/forecast/ForecastDayTable.h"
#include "instruments/forecast/ForecastUnits.h"
#include "instruments/forecast/GaugeRow.h"
#include "instruments/observations/ObservationFormatting.h"
#include "state/LocalizedString.h"

namespace view = platform::view;

void ForecastDailyView::temperatureUnitLoaded(State& state, const UnitRows& rows) const {
    state.currentUnit = forecast_units::temperatureUnit(rows, *state.currentUnit);
}

void ForecastDailyView::loadDailyData(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.current_temperature = 0;
    ForecastDayTable::clear(state);
    state.userUnitsViewModel->loadTemperatureUnit(
        [this, &state](const UnitRows& rows) { temperatureUnitLoaded(state, rows); });

    const std::int64_t unit = *state.currentUnit;
    const float current = forecast_units::converted(ObservationFormatting::number(temperature), unit);
    state.current_temperature = current;
    auto table = ForecastDayTable::make(localtime, forecast_days,
                                        *state.weatherSettings->weather_forecast_days, 3, unit, current);
    if (!table) return;
    std::move(*table).writeInto(state);
    state.show = 1;
}

void ForecastDailyView::weatherLoadedChanged(State& state, bool loaded) const {
    state.isWeatherLoaded = loaded;
    loadDailyData(state);
}

view::View ForecastDailyView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const LayoutSettings& layout = **state.layout;
    const auto scale = forecast_units::gaugeScale(*state.currentUnit);

    std::vector<View> rows;
    if (*state.show == 1) {
        const std::size_t count =
            std::min({state.day_day->size(), state.day_icon->size(), state.data->size()});
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<GaugeRow> gauge;
            if (scale)
                gauge = GaugeRow{(*state.data)[i], scale->startValueTemperature, scale->endValueTemperature};
            rows.push_back(forecast_day_rows::day((*state.day_day)[i], (*state.day_icon)[i], gauge).id(i));
        }
    } else {
        for (int i = 0; i < 3; ++i) rows.push_back(forecast_day_rows::placeholder().id(i));
    }

    // Flexible room without a minimum and no spacing beside it, as in the hourly strip: the header
    // and three rows fit the dashboard's 220 points.
    View content = VStack(alignment::center, 0,
                          {
                              VStack({dashboard_card::header({"components_components_forecast_daily.png",
                                                              "components_forecast_daily", true},
                                                             layout)})
                                  .unredacted(),
                              Spacer(0),
                              VStack(std::move(rows)),
                              Spacer(0),
                          })
                       .padding();
    View destination = View(ForecastDailyDetailView{*state.isWeatherLoaded, image, name, is_day, temperature,
                                                    localtime, forecast_days})
                           .navigationBarHidden(false)
                           .navigationTitle(localizedString("components_forecast_daily", "components"))
                           .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    return ZStack({dashboard_card::background(),
                   NavigationLink(destination, content.foregroundColor(Color::white()))})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([card = *this, &state] { card.loadDailyData(state); })
        .onChange(isWeatherLoaded,
                  [card = *this, &state](const bool& loaded) { card.weatherLoadedChanged(state, loaded); })
        .redacted(!*state.isWeatherLoaded);
}
