#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"

#include <algorithm>
#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ChartPage.h"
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
    View forecast = chart_page::forecastBlock(
        *this, state, maximumText(*state.forecastUvMeterData, *state.chartDragActive), hourlyChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_uv_meter_detail_section_forecast", kComment, std::move(forecast)),
        detail_page::section("instruments_uv_meter_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_uv_meter_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_uv_meter_detail_section_about_1", kComment,
                                                   InstrumentsUvMeterInfoUvView{})),
    };
    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections), [page, &state] { page.loadHourlyData(state); },
        [page, &state](std::int64_t day) { page.updateHourlyData(state, day); }, sunrise, sunset);
}

void InstrumentsUvMeterDetailView::loadHourlyData(State& state) const {
    chart_page::rebuild(state, utc_offset, dayValues(forecast_days, *state.selectedDay, sunrise, sunset));
}

void InstrumentsUvMeterDetailView::updateHourlyData(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, dayValues(forecast_days, day, sunrise, sunset));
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
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("UV index", p.animate ? *p.value : 0);
        return ChartContent{BarMark(x, y).foregroundStyle(uvIndexColor(*p.value).gradient())};
    };
    look.selectionValue = [](const ForecastUvMeterData& p) {
        return p.value ? view::formatText("%i", {*p.value}) : std::string(instrument_reading::kNoData);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue] {
        return hourValue ? std::to_string(*hourValue) : std::string(instrument_reading::kNoData);
    };
    return chart_page::chart(state, now, utc_offset, look);
}

view::View InstrumentsUvMeterDetailView::skinSection(State& state) const {
    // The samples always read UV index 6.
    const uv_meter_tile::Inputs sample{
        true,          0,          0,       0,     "components_components_uv_meter.png", "UV meter", "6",
        forecast_days, utc_offset, sunrise, sunset};
    return SkinSection{{{CardKind::standardSkin, InstrumentsUvMeterPreviewView{sample}},
                        {CardKind::uvMeterEdition, InstrumentsUvMeterTessorPreviewView{sample}}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_uv_meter_detail_section_skin_use",
                       "instruments_uv_meter_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
