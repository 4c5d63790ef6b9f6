#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"

#include <cmath>
#include <utility>

#include "instruments/kit/DayStrip.h"
#include "instruments/kit/HourlyChartFrame.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/pluviometer/InstrumentsPluviometerInfoRainView.h"
#include "instruments/pluviometer/InstrumentsPluviometerPreviewView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

constexpr int kMillimetres = 0, kInches = 1;

const char* unitText(int unitType) {
    return unitType == kInches ? "in" : "mm";
}

}  // namespace

view::View InstrumentsPluviometerDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    View forecast = detail_page::forecastBlock(
        day_strip::strip(forecast_days, *state.selectedDay, state.selectedDay.binding(), state.calendarChart),
        forecastSummary(*state.forecastPluviometerData, *state.unitType, *state.chartDragActive), rainChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_pluviometer_detail_section_forecast", kComment, std::move(forecast)),
        detail_page::section("instruments_pluviometer_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_pluviometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_pluviometer_detail_section_about_1", kComment,
                                                   InstrumentsPluviometerInfoRainView{})),
    };
    const auto page = *this;
    return detail_page::page(std::move(sections),
                             [page, &state] {
                                 state.userUnitsViewModel->loadPrecipitationUnit(
                                     [&](const UnitRows& rows) { page.loadHourlyData(state, rows); });
                             })
        .onChange(*state.selectedDay, [page, &state](const std::int64_t& day) { page.updateSelectedDay(state, day); });
}

HourlyChartModel<ForecastPluviometerData> InstrumentsPluviometerDetailView::chartModel(State& state) {
    return {state.forecastPluviometerData.binding(), state.currentActiveItem.binding(), state.plotWidth.binding(),
            state.chartDragActive.binding(), state.todayForecastActive.binding(), state.selectedDay.binding()};
}

void InstrumentsPluviometerDetailView::loadHourlyData(State& state, const UnitRows& rows) const {
    const auto option = instrument_reading::chosenOption(rows, UnitOption::millimetres);
    if (option == UnitOption::millimetres) state.unitType = kMillimetres;
    if (option == UnitOption::inches) state.unitType = kInches;
    hourly_chart::rebuild(chartModel(state), Date::now(), utc_offset,
                          dayValues(forecast_days, *state.selectedDay, *state.unitType));
}

void InstrumentsPluviometerDetailView::updateSelectedDay(State& state, std::int64_t day) const {
    hourly_chart::showDay(chartModel(state), day, dayValues(forecast_days, day, *state.unitType));
}

std::vector<std::optional<float>> InstrumentsPluviometerDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, int unitType) {
    std::vector<std::optional<float>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly) return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& p = hourly[h].precip;
        if (!p || !std::isfinite(*p) || *p < 0) continue;
        values[h] = unitType == kInches ? float(*p * 0.0393701) : float(*p);
    }
    return values;
}

std::string InstrumentsPluviometerDetailView::valueText(std::optional<double> value, int unitType) {
    if (!value) return std::string(instrument_reading::kNoData) + " " + unitText(unitType);
    return view::formatText(unitType == kInches ? "%.2f %@" : "%.1f %@", {*value, std::string(unitText(unitType))});
}

std::string InstrumentsPluviometerDetailView::forecastSummary(const std::vector<ForecastPluviometerData>& points,
                                                              int unitType, bool chartDragActive) {
    if (chartDragActive) return " ";
    const auto range = hourly_chart::extremes(points);
    return localizedString("instruments_pluviometer_detail_section_forecast_max", kComment) + " " +
           valueText(range ? std::optional<double>(range->first) : std::nullopt, unitType);
}

std::pair<double, double> InstrumentsPluviometerDetailView::yDomain(const std::vector<ForecastPluviometerData>& points,
                                                                    int unitType) {
    const float t1 = unitType == kInches ? 0.5f : 5, t2 = unitType == kInches ? 1 : 10,
                t3 = unitType == kInches ? 10 : 100;
    const auto range = hourly_chart::extremes(points);
    const float highest = range ? range->first : 0, lowest = range ? range->second : 0;
    const float upper = highest <= t1 ? t1 : highest <= t2 ? t2 : highest <= t3 ? t3 : highest + highest;
    return {lowest < 0 ? lowest : 0, upper};
}

view::View InstrumentsPluviometerDetailView::rainChart(State& state) const {
    using namespace platform::chart;
    const int unitType = *state.unitType;
    const auto& points = *state.forecastPluviometerData;
    const auto [lower, upper] = yDomain(points, unitType);

    hourly_chart::Look<ForecastPluviometerData> look;
    look.lower = lower;
    look.upper = upper;
    look.marks = [](const ForecastPluviometerData& p) {
        return ChartContent{BarMark(PlottableValue::value("Department", p.hour, platform::core::CalendarUnit::hour),
                                    PlottableValue::value("Profit", p.animate ? double(*p.value) : 0.0))
                                .foregroundStyle(view::Color::blue().gradient())};
    };
    look.selectionValue = [unitType](const ForecastPluviometerData& p) {
        return valueText(p.value ? std::optional<double>(*p.value) : std::nullopt, unitType);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::valueAt(
        points, std::size_t(hourly_chart::hourOf(hourly_chart::currentHourDate(now, utc_offset))));
    look.currentHourText = [hourValue, unitType] {
        return valueText(hourValue ? std::optional<double>(*hourValue) : std::nullopt, unitType);
    };
    return hourly_chart::chart(chartModel(state),
                               hourly_chart::Shown<ForecastPluviometerData>{points, *state.currentActiveItem,
                                                                            *state.plotWidth,
                                                                            *state.todayForecastActive},
                               now, utc_offset, look);
}

view::View InstrumentsPluviometerDetailView::skinSection(State& state) const {
    // The samples always show 25 mm.
    const pluviometer_tile::Inputs sample{true, 0, 0, 0, "components_components_pluviometer.png", "Pluviometer", "25",
                                          forecast_days, utc_offset};
    return SkinSection{{{0, InstrumentsPluviometerPreviewView{sample}}, {5, InstrumentsPluviometerQuentaPreviewView{sample}}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_pluviometer_detail_section_skin_use",
                       "instruments_pluviometer_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
