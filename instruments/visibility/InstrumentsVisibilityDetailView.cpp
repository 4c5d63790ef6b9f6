#include "instruments/visibility/InstrumentsVisibilityDetailView.h"

#include <cmath>
#include <utility>

#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/visibility/InstrumentsVisibilityInfoVisibilityView.h"
#include "state/LocalizedString.h"
#include "units/UnitFormat.h"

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
        View block = chart_page::forecastBlock(
            *this, state,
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
    return chart_page::page(
        *this, state, std::move(sections),
        [page, &state] {
            state.userUnitsViewModel->loadDistanceUnit(
                [&](const UnitRows& rows) { page.buildHourlyData(state, rows); });
        },
        [page, &state](std::int64_t day) { page.updateHourlyData(state, day); });
}

void InstrumentsVisibilityDetailView::buildHourlyData(State& state, const UnitRows& rows) const {
    // An option that is no distance unit keeps the unit in effect.
    const auto option = instrument_reading::chosenOption(rows, 10);
    if (option == 10) state.unitType = 0;
    if (option == 11) state.unitType = 1;
    chart_page::rebuild(state, utc_offset, dayValues(forecast_days, *state.selectedDay, *state.unitType));
}

void InstrumentsVisibilityDetailView::updateHourlyData(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, dayValues(forecast_days, day, *state.unitType));
}

std::vector<std::optional<double>> InstrumentsVisibilityDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, int unitType) {
    std::vector<std::optional<double>> values(hourly_chart::kHours, 0.0);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto km = hourly[h].visibility;
        if (!km || !std::isfinite(*km) || *km < 0) continue;
        values[h] = unitType == 1 ? UnitFormat::miles(*km) : *km;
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
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("Visibility", p.animate ? *p.value : 0);
        return ChartContent{LineMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(1.0).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom),
                            AreaMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(0.3).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    look.selectionValue = [unitType](const ForecastVisibilityData& p) { return valueText(p.value.value_or(0), unitType); };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue, unitType] { return valueText(hourValue.value_or(0), unitType); };
    return chart_page::chart(state, now, utc_offset, look);
}
