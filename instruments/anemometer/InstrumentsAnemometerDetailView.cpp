#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "components/CardKind.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerInfoWindView.h"
#include "instruments/anemometer/InstrumentsAnemometerPreviewView.h"
#include "instruments/anemometer/WindUnit.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"

namespace view = platform::view;
using platform::core::Date;

view::View InstrumentsAnemometerDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    View forecast = chart_page::forecastBlock(
        *this, state, forecastSummary(*state.forecastAnemometerData, *state.unit, *state.chartDragActive),
        windChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_thermometer_detail_section_forecast",
                             "InstrumentsThermometerDetailView", std::move(forecast)),
        detail_page::section("instruments_anemometer_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_anemometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_anemometer_detail_section_about_1", kComment,
                                                   InstrumentsAnemometerInfoWindView{})),
    };
    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections), [page, &state] { page.loadHourlyData(state); },
        [page, &state](std::int64_t day) { page.loadDayValues(state, day); });
}

void InstrumentsAnemometerDetailView::loadHourlyData(State& state) const {
    state.userUnitsViewModel->loadWindUnit(
        [&](const UnitRows& rows) { buildForecastAnemometerData(state, rows); });
}

void InstrumentsAnemometerDetailView::buildForecastAnemometerData(State& state, const UnitRows& rows) const {
    // A load that names no wind unit keeps the unit in effect.
    if (const auto option = chosenUnitOption(UnitCategory::wind, rows)) state.unit = *option;
    chart_page::rebuild(state, utc_offset,
                        wind_unit::dayValues(forecast_days, *state.selectedDay, *state.unit));
}

void InstrumentsAnemometerDetailView::loadDayValues(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, wind_unit::dayValues(forecast_days, day, *state.unit));
}

view::View InstrumentsAnemometerDetailView::chartSelectionOverlay(State& state,
                                                                  const platform::chart::ChartProxy& proxy) {
    auto adapter = std::make_shared<ChartProxyAdapter>(proxy);
    return hourly_chart::dragSurface([&state, adapter](double x) { selectChartPoint(state, *adapter, x); },
                                     [&state] { endChartSelection(state); });
}

void InstrumentsAnemometerDetailView::selectChartPoint(State& state, const HourlyChartProxy& proxy,
                                                       double x) {
    hourly_chart::selectHourAtLocation(state.chartModel(), proxy, x);
}

void InstrumentsAnemometerDetailView::endChartSelection(State& state) {
    hourly_chart::endChartDrag(state.chartModel());
}

void InstrumentsAnemometerDetailView::animateChart(State& state) {
    hourly_chart::reveal(state.forecastAnemometerData.binding());
}

void InstrumentsAnemometerDetailView::revealChartPoint(State& state, std::size_t index) {
    hourly_chart::revealPoint(state.forecastAnemometerData.binding(), index);
}

std::string InstrumentsAnemometerDetailView::forecastSummary(
    const std::vector<ForecastAnemometerData>& points, std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const std::string max = localizedString("instruments_anemometer_detail_section_forecast_max", kComment);
    const std::string min = localizedString("instruments_anemometer_detail_section_forecast_min", kComment);
    const auto range = hourly_chart::extremes(points);
    if (!range) {
        const std::string none = std::string(instrument_reading::kNoData) + " " + wind_unit::unitText(unit);
        return max + " " + none + ", " + min + " " + none;
    }
    return max + " " + wind_unit::valueText(range->first, unit) + ", " + min + " " +
           wind_unit::valueText(range->second, unit);
}

std::pair<double, double> InstrumentsAnemometerDetailView::yDomain(
    const std::vector<ForecastAnemometerData>& points, std::int64_t unit) {
    if (unit == UnitOption::beaufort) return {0, wind_unit::kHighestBeaufort};
    const auto range = hourly_chart::extremes(points);
    const double highest = range ? range->first : 0, lowest = range ? range->second : 0;
    return {lowest < 0 ? lowest - 2 : 0, highest + 2};
}

view::View InstrumentsAnemometerDetailView::windChart(State& state) const {
    using namespace platform::chart;
    const std::int64_t option = *state.unit;
    const wind_unit::Unit& unit = wind_unit::unit(option);
    const auto& points = *state.forecastAnemometerData;
    const auto [lower, upper] = yDomain(points, option);

    hourly_chart::Look<ForecastAnemometerData> look;
    look.lower = lower;
    look.upper = upper;
    look.firstThreshold = unit.firstThreshold;
    look.secondThreshold = unit.secondThreshold;
    look.marks = [](const ForecastAnemometerData& p) {
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("Wind speed", p.animate ? double(*p.value) : 0.0);
        return ChartContent{LineMark(x, y)
                                .foregroundStyle(view::Color::gray().gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom),
                            AreaMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(0.3).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    auto text = [option](std::optional<float> value) {
        if (!value) return std::string(instrument_reading::kNoData) + " " + wind_unit::unitText(option);
        return wind_unit::valueText(*value, option);
    };
    look.selectionValue = [text](const ForecastAnemometerData& p) { return text(p.value); };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [text, hourValue] { return text(hourValue); };
    look.overlay = [&state](const platform::chart::ChartProxy& proxy) {
        return chartSelectionOverlay(state, proxy);
    };
    return chart_page::chart(state, now, utc_offset, look);
}

view::View InstrumentsAnemometerDetailView::skinSection(State& state) const {
    // The samples always show a wind of 10 km/h from the east.
    const anemometer_tile::Inputs sample{
        true,          0,         0, 0, "components_components_anemometer.png", "Anemometer", "10", "90", "E",
        forecast_days, utc_offset};
    return SkinSection{{{CardKind::standardSkin, InstrumentsAnemometerPreviewView{sample}},
                        {CardKind::anemometerEdition, InstrumentsAnemometerBrisalPreviewView{sample}}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_anemometer_detail_section_skin_use",
                       "instruments_anemometer_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
