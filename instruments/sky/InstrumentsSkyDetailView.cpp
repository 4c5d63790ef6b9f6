#include "instruments/sky/InstrumentsSkyDetailView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ChartAnnotationBackground.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/sky/InstrumentsSkyInfoSkyView.h"
#include "instruments/sun/SunPosition.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"
#include "weather/ConditionCodeTable.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// The chart's unit table: each unit's freezing point (its numbers are written with the unit's
// symbol).
struct Unit {
    std::int64_t option;
    double floor;
};
constexpr std::array<Unit, 3> kUnits = {{
    {UnitOption::celsius, 0},
    {UnitOption::fahrenheit, 32},
    {UnitOption::kelvin, 273},
}};

std::string degrees(const std::optional<std::int64_t>& value, std::int64_t unit) {
    return (value ? std::to_string(*value) : std::string(instrument_reading::kNoData)) +
           UnitFormat::temperatureSymbol(unitEntry(kUnits, unit).option);
}

}  // namespace

view::View InstrumentsSkyDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    std::vector<View> sections;
    if (id_skin == CardKind::standardSkin) {
        View forecast = chart_page::forecastBlock(
            *this, state, summaryText(*state.forecastSkyData, *state.unit, *state.chartDragActive),
            hourlyChart(state));
        sections.push_back(
            detail_page::section("instruments_sky_detail_section_forecast", kComment, std::move(forecast)));
    }
    sections.push_back(detail_page::section("instruments_sky_detail_section_about", kComment,
                                            detail_page::aboutRow("instruments_sky_detail_section_about_1",
                                                                  kComment, InstrumentsSkyInfoSkyView{})));
    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections), [page, &state] { page.pageAppeared(state); },
        [page, &state](std::int64_t day) { page.dayChanged(state, day); }, sunrise, sunset);
}

namespace {

std::vector<std::optional<std::int64_t>> valuesOf(const std::vector<InstrumentsSkyDetailView::Hour>& hours) {
    std::vector<std::optional<std::int64_t>> values;
    for (const auto& h : hours) values.push_back(h.value);
    return values;
}

// The icons and conditions of `hours` into the records that exist, hour by hour.
void applyConditions(std::vector<ForecastSkyData>& records,
                     const std::vector<InstrumentsSkyDetailView::Hour>& hours) {
    for (std::size_t h = 0; h < records.size(); ++h) {
        const InstrumentsSkyDetailView::Hour none;
        const auto& hour = h < hours.size() ? hours[h] : none;
        records[h].icon = hour.icon;
        records[h].show_icon = hour.show_icon;
        records[h].condition = hour.condition;
    }
}

}  // namespace

void InstrumentsSkyDetailView::pageAppeared(State& state) const {
    state.userUnitsViewModel->loadTemperatureUnit(
        [&state](const UnitRows& rows) { state.unit = unitOf(rows, *state.unit); });
    const auto hours = dayHours(forecast_days, *state.selectedDay, sunrise, sunset, *state.unit);
    const auto model = state.chartModel();
    hourly_chart::rebuild(model, Date::now(), utc_offset, valuesOf(hours));
    auto records = model.points.get();
    applyConditions(records, hours);
    model.points = std::move(records);
}

void InstrumentsSkyDetailView::dayChanged(State& state, std::int64_t day) const {
    const auto hours = dayHours(forecast_days, day, sunrise, sunset, *state.unit);
    const auto model = state.chartModel();
    auto records = model.points.get();
    applyConditions(records, hours);
    model.points = std::move(records);
    hourly_chart::showDay(model, day, valuesOf(hours));
}

std::int64_t InstrumentsSkyDetailView::unitOf(const UnitRows& rows, std::int64_t current) {
    return chosenUnitOption(UnitCategory::temperature, rows).value_or(current);
}

std::int64_t InstrumentsSkyDetailView::converted(double celsius, std::int64_t unit) {
    return std::int64_t(std::trunc(UnitFormat::temperature(celsius, unit)));
}

bool InstrumentsSkyDetailView::isDayHour(int hour, const std::string& sunrise, const std::string& sunset) {
    const auto rise = sun_position::minutesOfDay(sunrise);
    const auto set = sun_position::minutesOfDay(sunset);
    const int at = hour * 60;
    return rise && set && at > *rise && at < *set;
}

std::vector<InstrumentsSkyDetailView::Hour> InstrumentsSkyDetailView::dayHours(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day, const std::string& sunrise,
    const std::string& sunset, std::int64_t unit) {
    std::vector<Hour> hours(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return hours;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < hours.size() && h < hourly.size(); ++h) {
        const Hourly& entry = hourly[h];
        Hour& hour = hours[h];
        if (entry.temperature && std::isfinite(*entry.temperature) && *entry.temperature >= -273.15 &&
            *entry.temperature < 1e6)
            hour.value = converted(*entry.temperature, unit);
        const std::int64_t flag = isDayHour(int(h), sunrise, sunset) ? 1 : 0;
        const std::int64_t code = entry.weather_code.value_or(0);
        hour.icon = conditionIconName(flag, code);
        hour.show_icon = h % 2 == 0 ? hour.icon : "0000";
        hour.condition = conditionDescription(flag, code);
    }
    return hours;
}

std::pair<double, double> InstrumentsSkyDetailView::domain(const std::vector<ForecastSkyData>& records,
                                                           std::int64_t unit) {
    const auto range = hourly_chart::extremes(records);
    const double highest = range ? double(range->first) : 0;
    const double lowest = range ? double(range->second) : 0;
    const double floor = unitEntry(kUnits, unit).floor;
    return {lowest >= floor ? floor : lowest - 2, highest + 2};
}

std::string InstrumentsSkyDetailView::summaryText(const std::vector<ForecastSkyData>& records,
                                                  std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const auto range = hourly_chart::extremes(records);
    std::optional<std::int64_t> highest, lowest;
    if (range) {
        highest = range->first;
        lowest = range->second;
    }
    return localizedString("instruments_sky_detail_section_forecast_max", kComment) + " " +
           degrees(highest, unit) + ", " +
           localizedString("instruments_sky_detail_section_forecast_min", kComment) + " " +
           degrees(lowest, unit);
}

view::View InstrumentsSkyDetailView::hourlyChart(State& state) const {
    using namespace platform::chart;
    const auto& records = *state.forecastSkyData;
    const std::int64_t unit = *state.unit;
    hourly_chart::Look<ForecastSkyData> look;
    std::tie(look.lower, look.upper) = domain(records, unit);
    look.firstThreshold = 5;
    look.secondThreshold = 18;
    look.marks = [](const ForecastSkyData& p) {
        using namespace platform::view;
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("Temperature", p.animate ? *p.value : 0);
        // "0000", the odd hours' and an unknown condition's, leaves the point bare: the unknown
        // picture every other hour would crowd the day's icons.
        Mark point = PointMark(x, y).symbolSize(0);
        if (p.show_icon != "0000")
            point = std::move(point).annotation(
                AnnotationPosition::overlay, alignment::center, std::nullopt,
                VStack({Image(p.show_icon).resizable().scaledToFit().frame(35, 35)}));
        return ChartContent{std::move(point)};
    };
    look.selectionContent = [unit](const ForecastSkyData& p) {
        using namespace platform::view;
        return VStack(
                   alignment::center, 6,
                   {Text(hourly_chart::timeText(p.hour))
                        .font(Font::caption())
                        .bold()
                        .foregroundColor(Color::black()),
                    Image(p.icon).resizable().scaledToFit().frame(40, 40),
                    Text(p.condition).font(Font::caption()).bold().foregroundColor(Color::black()),
                    Text(degrees(p.value, unit)).font(Font::title3()).bold().foregroundColor(Color::black())})
            .padding(Edge::horizontal, 10)
            .padding(Edge::vertical, 4)
            .background(chartAnnotationBackground());
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(records, now, utc_offset);
    look.currentHourText = [hourValue, unit] { return degrees(hourValue, unit); };
    return chart_page::chart(state, now, utc_offset, look);
}
