#include "instruments/forecast/ForecastDailyDetailView.h"

#include <algorithm>
#include <utility>

#include "instruments/forecast/DashboardCardParts.h"
#include "instruments/forecast/ForecastDayRows.h"
#include "instruments/forecast/ForecastDayTable.h"
#include "instruments/forecast/ForecastUnits.h"
#include "instruments/forecast/GaugeRow.h"
#include "instruments/observations/ObservationFormatting.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace view = platform::view;

void ForecastDailyDetailView::updateForecastTable(State& state) const {
    state.current_temperature = 0;
    ForecastDayTable::clear(state);
    state.userUnitsViewModel->loadTemperatureUnit([&state](const UnitRows& rows) {
        state.currentUnit = forecast_units::temperatureUnit(rows, *state.currentUnit);
    });

    const std::int64_t unit = *state.currentUnit;
    const std::int64_t days = *state.weatherSettings->weather_forecast_days;
    const float current = forecast_units::converted(ObservationFormatting::number(temperature), unit);
    state.current_temperature = current;
    auto table =
        ForecastDayTable::make(localtime, forecast_days, days,
                               static_cast<std::size_t>(std::max<std::int64_t>(days, 0)), unit, current);
    if (!table) return;
    std::move(*table).writeInto(state);
    state.show = 1;
}

view::View ForecastDailyDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const auto scale = forecast_units::gaugeScale(*state.currentUnit);
    const bool real = *state.show == 1;
    std::size_t count = std::min(state.day_day->size(), state.day_icon->size());
    if (real) count = std::min(count, state.data->size());

    std::vector<View> rows;
    for (std::size_t i = 0; i < count; ++i) {
        if (!real) {
            rows.push_back(forecast_day_rows::placeholder().id(i));
            continue;
        }
        std::optional<GaugeRow> gauge;
        if (scale)
            gauge = GaugeRow{(*state.data)[i], scale->startValueTemperature, scale->endValueTemperature};
        rows.push_back(forecast_day_rows::day((*state.day_day)[i], (*state.day_icon)[i], gauge).id(i));
    }

    View header = Text(localizedString("forecast_daily_detail_section_10_days", "ForecastDailyDetailView"))
                      .font(Font::headline())
                      .bold();
    return VStack({List({Section(header, VStack(std::move(rows)))
                             .listRowBackground(AppColor::hex(dashboard_card::kCardColour, 1))
                             .headerProminence(Prominence::increased)})
                       .listStyle(ListStyle::insetGrouped)})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([page = *this, &state] { page.updateForecastTable(state); })
        .redacted(!*state.isWeatherLoaded);
}
