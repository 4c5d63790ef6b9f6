#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"

#include <array>
#include <cmath>
#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/pluviometer/InstrumentsPluviometerInfoRainView.h"
#include "instruments/pluviometer/InstrumentsPluviometerPreviewView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// The page's unit table: the format of an amount and the three tops of the y domain.
struct Unit {
    std::int64_t option;
    const char* format;
    float top1, top2, top3;
};
constexpr std::array<Unit, 2> kUnits = {{
    {UnitOption::millimetres, "%.1f %@", 5, 10, 100},
    {UnitOption::inches, "%.2f %@", 0.5f, 1, 10},
}};

const char* unitText(std::int64_t unit) {
    return UnitFormat::precipitationSymbol(unitEntry(kUnits, unit).option);
}

}  // namespace

view::View InstrumentsPluviometerDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    View forecast = chart_page::forecastBlock(
        *this, state, forecastSummary(*state.forecastPluviometerData, *state.unit, *state.chartDragActive),
        rainChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_pluviometer_detail_section_forecast", kComment,
                             std::move(forecast)),
        detail_page::section("instruments_pluviometer_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_pluviometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_pluviometer_detail_section_about_1", kComment,
                                                   InstrumentsPluviometerInfoRainView{})),
    };
    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections),
        [page, &state] {
            state.userUnitsViewModel->loadPrecipitationUnit(
                [&](const UnitRows& rows) { page.loadHourlyData(state, rows); });
        },
        [page, &state](std::int64_t day) { page.updateSelectedDay(state, day); });
}

void InstrumentsPluviometerDetailView::loadHourlyData(State& state, const UnitRows& rows) const {
    // A load that names no precipitation unit keeps the unit in effect.
    if (const auto option = chosenUnitOption(UnitCategory::precipitation, rows)) state.unit = *option;
    chart_page::rebuild(state, utc_offset, dayValues(forecast_days, *state.selectedDay, *state.unit));
}

void InstrumentsPluviometerDetailView::updateSelectedDay(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, dayValues(forecast_days, day, *state.unit));
}

std::vector<std::optional<float>> InstrumentsPluviometerDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, std::int64_t unit) {
    std::vector<std::optional<float>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto& p = hourly[h].precip;
        if (!p || !std::isfinite(*p) || *p < 0) continue;
        values[h] = float(UnitFormat::precipitation(*p, unitEntry(kUnits, unit).option));
    }
    return values;
}

std::string InstrumentsPluviometerDetailView::valueText(std::optional<double> value, std::int64_t unit) {
    if (!value) return std::string(instrument_reading::kNoData) + " " + unitText(unit);
    return view::formatText(unitEntry(kUnits, unit).format, {*value, std::string(unitText(unit))});
}

std::string InstrumentsPluviometerDetailView::forecastSummary(
    const std::vector<ForecastPluviometerData>& points, std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const auto range = hourly_chart::extremes(points);
    return localizedString("instruments_pluviometer_detail_section_forecast_max", kComment) + " " +
           valueText(range ? std::optional<double>(range->first) : std::nullopt, unit);
}

std::pair<double, double> InstrumentsPluviometerDetailView::yDomain(
    const std::vector<ForecastPluviometerData>& points, std::int64_t unit) {
    const Unit& u = unitEntry(kUnits, unit);
    const float t1 = u.top1, t2 = u.top2, t3 = u.top3;
    const auto range = hourly_chart::extremes(points);
    const float highest = range ? range->first : 0, lowest = range ? range->second : 0;
    const float upper = highest <= t1 ? t1 : highest <= t2 ? t2 : highest <= t3 ? t3 : highest + highest;
    return {lowest < 0 ? lowest : 0, upper};
}

view::View InstrumentsPluviometerDetailView::rainChart(State& state) const {
    using namespace platform::chart;
    const std::int64_t unit = *state.unit;
    const auto& points = *state.forecastPluviometerData;
    const auto [lower, upper] = yDomain(points, unit);

    hourly_chart::Look<ForecastPluviometerData> look;
    look.lower = lower;
    look.upper = upper;
    look.marks = [](const ForecastPluviometerData& p) {
        return ChartContent{
            BarMark(hourly_chart::hourValue(p.hour),
                    PlottableValue::value("Precipitation", p.animate ? double(*p.value) : 0.0))
                .foregroundStyle(view::Color::blue().gradient())};
    };
    look.selectionValue = [unit](const ForecastPluviometerData& p) {
        return valueText(p.value ? std::optional<double>(*p.value) : std::nullopt, unit);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue, unit] {
        return valueText(hourValue ? std::optional<double>(*hourValue) : std::nullopt, unit);
    };
    return chart_page::chart(state, now, utc_offset, look);
}

view::View InstrumentsPluviometerDetailView::skinSection(State& state) const {
    // The samples always show 25 mm.
    const pluviometer_tile::Inputs sample{
        true,          0,         0, 0, "components_components_pluviometer.png", "Pluviometer", "25",
        forecast_days, utc_offset};
    return SkinSection{{{CardKind::standardSkin, InstrumentsPluviometerPreviewView{sample}},
                        {CardKind::pluviometerEdition, InstrumentsPluviometerQuentaPreviewView{sample}}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_pluviometer_detail_section_skin_use",
                       "instruments_pluviometer_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
