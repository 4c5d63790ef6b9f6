#include "instruments/thermometer/InstrumentsThermometerDetailView.h"

#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/thermometer/InstrumentsThermometerInfoTemperatureView.h"
#include "instruments/thermometer/ThermometerUnit.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;
using platform::core::Date;

view::View InstrumentsThermometerDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    std::vector<View> sections;
    if (id_skin == CardKind::standardSkin) {
        View block = chart_page::forecastBlock(
            *this, state,
            temperatureRangeText(*state.forecastThermometerData, *state.unit, *state.chartDragActive),
            hourlyTemperatureChart(state));
        sections.push_back(detail_page::section("instruments_thermometer_detail_section_forecast", kComment,
                                                std::move(block)));
    }
    sections.push_back(
        detail_page::section("instruments_thermometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_thermometer_detail_section_about_1", kComment,
                                                   InstrumentsThermometerInfoTemperatureView{})));

    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections),
        [page, &state] {
            state.layout = std::make_shared<LayoutSettings>();
            state.userUnitsViewModel->loadTemperatureUnit(
                [&](const UnitRows& rows) { page.buildHourlyTemperatureData(state, rows); });
        },
        [page, &state](std::int64_t day) { page.applySelectedDay(state, day); });
}

void InstrumentsThermometerDetailView::buildHourlyTemperatureData(State& state, const UnitRows& rows) const {
    // A load that names no temperature unit keeps the unit in effect.
    if (const auto option = chosenUnitOption(UnitCategory::temperature, rows)) state.unit = *option;
    chart_page::rebuild(state, utc_offset,
                        thermometer_unit::dayValues(forecast_days, *state.selectedDay, *state.unit));
}

void InstrumentsThermometerDetailView::applySelectedDay(State& state, std::int64_t newDay) const {
    chart_page::showDay(state, newDay, thermometer_unit::dayValues(forecast_days, newDay, *state.unit));
}

std::string InstrumentsThermometerDetailView::temperatureRangeText(
    const std::vector<ForecastThermometerData>& points, std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const std::string suffix = UnitFormat::temperatureSymbol(unit);
    const std::string max = localizedString("instruments_thermometer_detail_section_forecast_max", kComment);
    const std::string min = localizedString("instruments_thermometer_detail_section_forecast_min", kComment);
    const auto range = hourly_chart::extremes(points);
    if (!range)
        return max + " " + instrument_reading::kNoData + suffix + ", " + min + " " +
               instrument_reading::kNoData + suffix;
    return view::formatText("%@ %i" + suffix + ", %@ %i" + suffix, {max, range->first, min, range->second});
}

std::pair<double, double> InstrumentsThermometerDetailView::yDomain(
    const std::vector<ForecastThermometerData>& points, std::int64_t unit) {
    const double floor = double(thermometer_unit::unit(unit).floor);
    const auto range = hourly_chart::extremes(points);
    if (!range) return {floor, floor + 2};
    const double highest = double(range->first), lowest = double(range->second);
    return {lowest >= floor ? floor : lowest - 2, highest + 2};
}

view::Color InstrumentsThermometerDetailView::temperaturePointColor(std::int64_t value, std::int64_t unit) {
    if (!unitCategoryInfo(UnitCategory::temperature).hasOption(unit)) return view::Color::blue();
    return value <= thermometer_unit::unit(unit).blueUpTo ? view::Color::blue() : view::Color::red();
}

view::View InstrumentsThermometerDetailView::hourlyTemperatureChart(State& state) const {
    using namespace platform::chart;
    const std::int64_t unit = *state.unit;
    const std::string suffix = UnitFormat::temperatureSymbol(unit);
    const auto& points = *state.forecastThermometerData;
    const auto [lower, upper] = yDomain(points, unit);

    hourly_chart::Look<ForecastThermometerData> look;
    look.lower = lower;
    look.upper = upper;
    look.marks = [unit](const ForecastThermometerData& p) {
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("Temperature", p.animate ? *p.value : 0);
        return ChartContent{PointMark(x, y).foregroundStyle(temperaturePointColor(*p.value, unit).gradient()),
                            LineMark(x, y)
                                .foregroundStyle(view::Color::gray().opacity(0.5))
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    look.selectionValue = [suffix](const ForecastThermometerData& p) {
        return p.value ? view::formatText("%i" + suffix, {*p.value}) : instrument_reading::kNoData + suffix;
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue, suffix] {
        return hourValue ? view::formatText(localizedString("%lld" + suffix, kComment), {*hourValue})
                         : instrument_reading::kNoData + suffix;
    };
    return chart_page::chart(state, now, utc_offset, look);
}
