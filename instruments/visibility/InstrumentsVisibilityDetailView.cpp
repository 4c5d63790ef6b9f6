#include "instruments/visibility/InstrumentsVisibilityDetailView.h"

#include <cmath>
#include <utility>

#include "instruments/kit/DayStrip.h"
#include "instruments/kit/HourlyChartFrame.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/visibility/InstrumentsVisibilityInfoVisibilityView.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

std::string unitLabel(int unitType) {
    return localizedString(unitType == 1 ? "weather_components_instruments_visibility_mi"
                                         : "weather_components_instruments_visibility_km",
                           "WeatherView");
}

}  // namespace

view::View InstrumentsVisibilityDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    std::vector<View> sections;
    if (id_skin == 0) {
        View block = detail_page::forecastBlock(
            day_strip::strip(forecast_days, *state.selectedDay, state.selectedDay.binding(), state.calendarChart),
            forecastSummary(*state.forecastVisibilityData, *state.unitType, *state.chartDragActive),
            hourlyChart(state));
        sections.push_back(
            detail_page::section("instruments_visibility_detail_section_forecast", kComment, std::move(block)));
    }
    sections.push_back(detail_page::section(
        "instruments_visibility_detail_section_about", kComment,
        detail_page::aboutRow("instruments_visibility_detail_section_about_1", kComment,
                              InstrumentsVisibilityInfoVisibilityView{})));

    const auto page = *this;
    return detail_page::page(std::move(sections),
                             [page, &state] {
                                 state.userUnitsViewModel->loadDistanceUnit(
                                     [&](const UnitRows& rows) { page.buildHourlyData(state, rows); });
                             })
        .onChange(*state.selectedDay, [page, &state](const std::int64_t& day) { page.updateHourlyData(state, day); });
}

HourlyChartModel<ForecastVisibilityData> InstrumentsVisibilityDetailView::chartModel(State& state) {
    return {state.forecastVisibilityData.binding(), state.currentActiveItem.binding(), state.plotWidth.binding(),
            state.chartDragActive.binding(), state.todayForecastActive.binding(), state.selectedDay.binding()};
}

void InstrumentsVisibilityDetailView::buildHourlyData(State& state, const UnitRows& rows) const {
    // An option that is no distance unit keeps the unit in effect.
    const auto option = instrument_reading::chosenOption(rows, 10);
    if (option == 10) state.unitType = 0;
    if (option == 11) state.unitType = 1;
    hourly_chart::rebuild(chartModel(state), Date::now(), utc_offset,
                          dayValues(forecast_days, *state.selectedDay, *state.unitType));
}

void InstrumentsVisibilityDetailView::updateHourlyData(State& state, std::int64_t day) const {
    hourly_chart::showDay(chartModel(state), day, dayValues(forecast_days, day, *state.unitType));
}

std::vector<std::optional<double>> InstrumentsVisibilityDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, int unitType) {
    std::vector<std::optional<double>> values(hourly_chart::kHours, 0.0);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto km = hourly[h].visibility;
        if (!km || !std::isfinite(*km) || *km < 0) continue;
        values[h] = unitType == 1 ? *km * kMilesPerKilometre : *km;
    }
    return values;
}

std::string InstrumentsVisibilityDetailView::forecastSummary(const std::vector<ForecastVisibilityData>& points,
                                                             int unitType, bool chartDragActive) {
    if (chartDragActive) return " ";
    const auto range = hourly_chart::extremes(points);
    const double max = range ? range->first : 0, min = range ? range->second : 0;
    const std::string unit = unitLabel(unitType);
    return view::formatText(unitType == 1 ? "%@ %.1f %@, %@ %.1f %@" : "%@ %.0f %@, %@ %.0f %@",
                            {localizedString("instruments_visibility_detail_section_forecast_max", kComment), max, unit,
                             localizedString("instruments_visibility_detail_section_forecast_min", kComment), min,
                             unit});
}

std::pair<double, double> InstrumentsVisibilityDetailView::yDomain(const std::vector<ForecastVisibilityData>& points) {
    const auto range = hourly_chart::extremes(points);
    const double highest = range ? range->first : 0, lowest = range ? range->second : 0;
    return {lowest >= 0 ? 0 : lowest - 2, highest + 2};
}

std::string InstrumentsVisibilityDetailView::valueText(double value, int unitType) {
    return view::formatText(unitType == 1 ? "%.1f %@" : "%.0f %@", {value, unitLabel(unitType)});
}

view::View InstrumentsVisibilityDetailView::hourlyChart(State& state) const {
    using namespace platform::chart;
    const int unitType = *state.unitType;
    if (unitType != 0 && unitType != 1) return view::EmptyView();
    const auto& points = *state.forecastVisibilityData;
    const auto [lower, upper] = yDomain(points);

    hourly_chart::Look<ForecastVisibilityData> look;
    look.lower = lower;
    look.upper = upper;
    look.marks = [](const ForecastVisibilityData& p) {
        const auto x = PlottableValue::value("Department", p.hour, platform::core::CalendarUnit::hour);
        const auto y = PlottableValue::value("Profit", p.animate ? *p.value : 0);
        return ChartContent{LineMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(1.0).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom),
                            AreaMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(0.3).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    look.selectionValue = [unitType](const ForecastVisibilityData& p) { return valueText(p.value.value_or(0), unitType); };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::valueAt(
        points, std::size_t(hourly_chart::hourOf(hourly_chart::currentHourDate(now, utc_offset))));
    look.currentHourText = [hourValue, unitType] { return valueText(hourValue.value_or(0), unitType); };
    return hourly_chart::chart(chartModel(state),
                               hourly_chart::Shown<ForecastVisibilityData>{points, *state.currentActiveItem,
                                                                           *state.plotWidth, *state.todayForecastActive},
                               now, utc_offset, look);
}
