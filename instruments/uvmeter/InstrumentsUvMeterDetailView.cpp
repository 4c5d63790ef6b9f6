#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"

#include <algorithm>
#include <utility>

#include "instruments/kit/DayStrip.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/HourlyChartFrame.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/sun/SunPosition.h"
#include "instruments/uvmeter/InstrumentsUvMeterInfoUvView.h"
#include "instruments/uvmeter/InstrumentsUvMeterPreviewView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "instruments/uvmeter/UvMeterReading.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::Date;

view::View InstrumentsUvMeterDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    View forecast = detail_page::forecastBlock(
        day_strip::strip(forecast_days, *state.selectedDay, state.selectedDay.binding(), state.calendarChart),
        maximumText(*state.forecastUvMeterData, *state.chartDragActive), hourlyChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_uv_meter_detail_section_forecast", kComment, std::move(forecast)),
        detail_page::section("instruments_uv_meter_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_uv_meter_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_uv_meter_detail_section_about_1", kComment,
                                                   InstrumentsUvMeterInfoUvView{})),
    };
    const auto page = *this;
    return detail_page::page(std::move(sections), [page, &state] { page.loadHourlyData(state); })
        .onChange(*state.selectedDay,
                  [page, &state](const std::int64_t& day) { page.updateHourlyData(state, day); });
}

HourlyChartModel<ForecastUvMeterData> InstrumentsUvMeterDetailView::chartModel(State& state) {
    return {state.forecastUvMeterData.binding(), state.currentActiveItem.binding(),
            state.plotWidth.binding(),           state.chartDragActive.binding(),
            state.todayForecastActive.binding(), state.selectedDay.binding()};
}

void InstrumentsUvMeterDetailView::loadHourlyData(State& state) const {
    hourly_chart::rebuild(chartModel(state), Date::now(), utc_offset,
                          dayValues(forecast_days, *state.selectedDay, sunrise, sunset));
}

void InstrumentsUvMeterDetailView::updateHourlyData(State& state, std::int64_t day) const {
    hourly_chart::showDay(chartModel(state), day, dayValues(forecast_days, day, sunrise, sunset));
}

std::optional<InstrumentsUvMeterDetailView::Daylight> InstrumentsUvMeterDetailView::daylight(
    const std::string& sunrise, const std::string& sunset) {
    const auto first = sun_position::minutesOfDay(sunrise);
    const auto last = sun_position::minutesOfDay(sunset);
    if (!first || !last) return std::nullopt;
    return Daylight{*first / 60, *last / 60};
}

std::vector<std::optional<std::int64_t>> InstrumentsUvMeterDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, const std::string& sunrise,
    const std::string& sunset) {
    std::vector<std::optional<std::int64_t>> values(hourly_chart::kHours);
    const auto light = daylight(sunrise, sunset);
    const std::vector<Hourly>* hourly = nullptr;
    if (day >= 0 && std::size_t(day) < forecast_days.size() && forecast_days[std::size_t(day)].hourly)
        hourly = &*forecast_days[std::size_t(day)].hourly;
    for (int h = 0; h < hourly_chart::kHours; ++h) {
        if (light && (h < light->first || h > light->last)) {
            values[std::size_t(h)] = 0;
            continue;
        }
        if (!hourly || std::size_t(h) >= hourly->size()) continue;
        if (const auto uv = (*hourly)[std::size_t(h)].uv_index; uv && *uv >= 0) values[std::size_t(h)] = *uv;
    }
    return values;
}

std::string InstrumentsUvMeterDetailView::maximumText(const std::vector<ForecastUvMeterData>& points,
                                                      bool chartDragActive) {
    if (chartDragActive) return " ";
    const std::string label = localizedString("instruments_uv_meter_detail_section_forecast_max", kComment);
    const auto range = hourly_chart::extremes(points);
    return label + " " + (range ? std::to_string(range->first) : std::string(instrument_reading::kNoData));
}

view::View InstrumentsUvMeterDetailView::hourlyChart(State& state) const {
    using namespace platform::chart;
    const auto& points = *state.forecastUvMeterData;
    hourly_chart::Look<ForecastUvMeterData> look;
    look.lower = 0;
    look.upper = 12;
    look.marks = [](const ForecastUvMeterData& p) {
        const auto x = PlottableValue::value("Department", p.hour, platform::core::CalendarUnit::hour);
        const auto y = PlottableValue::value("Profit", p.animate ? *p.value : 0);
        return ChartContent{BarMark(x, y).foregroundStyle(uvIndexColor(*p.value).gradient())};
    };
    look.selectionValue = [](const ForecastUvMeterData& p) {
        return p.value ? view::formatText("%i", {*p.value}) : std::string(instrument_reading::kNoData);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::valueAt(
        points, std::size_t(hourly_chart::hourOf(hourly_chart::currentHourDate(now, utc_offset))));
    look.currentHourText = [hourValue] {
        return hourValue ? std::to_string(*hourValue) : std::string(instrument_reading::kNoData);
    };
    return hourly_chart::chart(
        chartModel(state),
        hourly_chart::Shown<ForecastUvMeterData>{points, *state.currentActiveItem, *state.plotWidth,
                                                 *state.todayForecastActive},
        now, utc_offset, look);
}

view::View InstrumentsUvMeterDetailView::skinSection(State& state) const {
    // The samples always read UV index 6.
    const uv_meter_tile::Inputs sample{
        true,          0,          0,       0,     "components_components_uv_meter.png", "UV meter", "6",
        forecast_days, utc_offset, sunrise, sunset};
    return SkinSection{
        {{0, InstrumentsUvMeterPreviewView{sample}}, {3, InstrumentsUvMeterTessorPreviewView{sample}}},
        id,
        id_location,
        id_skin,
        "instruments_uv_meter_detail_section_skin_use",
        "instruments_uv_meter_detail_section_skin_in_use",
        kComment,
        sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
