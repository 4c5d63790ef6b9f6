#include "instruments/visibility/InstrumentsVisibilityDetailView.h"

#include <array>
#include <cmath>
#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/visibility/InstrumentsVisibilityInfoVisibilityView.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// The page's unit table: the localised unit text and the decimals of a value.
struct Unit {
    std::int64_t option;
    const char* labelKey;
    const char* summaryFormat;  // the highest and the lowest value with their labels and units
    const char* valueFormat;
};
constexpr std::array<Unit, 2> kUnits = {{
    {UnitOption::kilometres, "weather_components_instruments_visibility_km", "%@ %.0f %@, %@ %.0f %@",
     "%.0f %@"},
    {UnitOption::miles, "weather_components_instruments_visibility_mi", "%@ %.1f %@, %@ %.1f %@", "%.1f %@"},
}};

std::string unitLabel(std::int64_t unit) {
    return localizedString(unitEntry(kUnits, unit).labelKey, "WeatherView");
}

}  // namespace

view::View InstrumentsVisibilityDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    std::vector<View> sections;
    if (id_skin == CardKind::standardSkin) {
        View block = chart_page::forecastBlock(
            *this, state, forecastSummary(*state.forecastVisibilityData, *state.unit, *state.chartDragActive),
            hourlyChart(state));
        sections.push_back(detail_page::section("instruments_visibility_detail_section_forecast", kComment,
                                                std::move(block)));
    }
    sections.push_back(
        detail_page::section("instruments_visibility_detail_section_about", kComment,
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
    // A load that names no distance unit keeps the unit in effect.
    if (const auto option = chosenUnitOption(UnitCategory::distance, rows)) state.unit = *option;
    chart_page::rebuild(state, utc_offset, dayValues(forecast_days, *state.selectedDay, *state.unit));
}

void InstrumentsVisibilityDetailView::updateHourlyData(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, dayValues(forecast_days, day, *state.unit));
}

std::vector<std::optional<double>> InstrumentsVisibilityDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, std::int64_t unit) {
    std::vector<std::optional<double>> values(hourly_chart::kHours, 0.0);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h) {
        const auto km = hourly[h].visibility;
        if (!km || !std::isfinite(*km) || *km < 0) continue;
        values[h] = UnitFormat::distance(*km, unitEntry(kUnits, unit).option);
    }
    return values;
}

std::string InstrumentsVisibilityDetailView::forecastSummary(
    const std::vector<ForecastVisibilityData>& points, std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const auto range = hourly_chart::extremes(points);
    const double max = range ? range->first : 0, min = range ? range->second : 0;
    const std::string label = unitLabel(unit);
    return view::formatText(
        unitEntry(kUnits, unit).summaryFormat,
        {localizedString("instruments_visibility_detail_section_forecast_max", kComment), max, label,
         localizedString("instruments_visibility_detail_section_forecast_min", kComment), min, label});
}

std::pair<double, double> InstrumentsVisibilityDetailView::yDomain(
    const std::vector<ForecastVisibilityData>& points) {
    const auto range = hourly_chart::extremes(points);
    const double highest = range ? range->first : 0, lowest = range ? range->second : 0;
    return {lowest >= 0 ? 0 : lowest - 2, highest + 2};
}

std::string InstrumentsVisibilityDetailView::valueText(double value, std::int64_t unit) {
    return view::formatText(unitEntry(kUnits, unit).valueFormat, {value, unitLabel(unit)});
}

view::View InstrumentsVisibilityDetailView::hourlyChart(State& state) const {
    using namespace platform::chart;
    const std::int64_t unit = *state.unit;
    if (!findUnitEntry(kUnits, unit)) return view::EmptyView();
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
    look.selectionValue = [unit](const ForecastVisibilityData& p) {
        return valueText(p.value.value_or(0), unit);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue, unit] { return valueText(hourValue.value_or(0), unit); };
    return chart_page::chart(state, now, utc_offset, look);
}
