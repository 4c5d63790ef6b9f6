#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"

#include <cmath>
#include <utility>

#include "components/CardKind.h"
#include "instruments/hygrometer/InstrumentsHygrometerInfoHumidityView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"
#include "instruments/hygrometer/InstrumentsHygrometerPreviewView.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::Date;

view::View InstrumentsHygrometerDetailView::body(State& state, view::Context&) const {
    using namespace platform::view;
    View forecast = chart_page::forecastBlock(
        *this, state, averageText(*state.forecastHumidityData, *state.chartDragActive), humidityChart(state));
    std::vector<View> sections{
        detail_page::section("instruments_hygrometer_detail_section_forecast", kComment, std::move(forecast)),
        detail_page::section("instruments_hygrometer_detail_section_skin", kComment, skinSection(state)),
        detail_page::section("instruments_hygrometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_hygrometer_detail_section_about_1", kComment,
                                                   InstrumentsHygrometerInfoHumidityView{})),
    };
    const auto page = *this;
    return chart_page::page(
        *this, state, std::move(sections), [page, &state] { page.buildTodayPoints(state); },
        [page, &state](std::int64_t day) { page.loadDayValues(state, day); });
}

void InstrumentsHygrometerDetailView::buildTodayPoints(State& state) const {
    chart_page::rebuild(state, utc_offset, dayValues(forecast_days, *state.selectedDay));
}

void InstrumentsHygrometerDetailView::loadDayValues(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, dayValues(forecast_days, day));
}

std::vector<std::optional<std::int64_t>> InstrumentsHygrometerDetailView::dayValues(
    const std::vector<ForecastDay>& forecast_days, std::int64_t day) {
    std::vector<std::optional<std::int64_t>> values(hourly_chart::kHours);
    if (day < 0 || std::size_t(day) >= forecast_days.size() || !forecast_days[std::size_t(day)].hourly)
        return values;
    const auto& hourly = *forecast_days[std::size_t(day)].hourly;
    for (std::size_t h = 0; h < values.size() && h < hourly.size(); ++h)
        if (const auto humidity = hourly[h].humidity; humidity && *humidity >= 0 && *humidity <= 100)
            values[h] = humidity;
    return values;
}

std::string InstrumentsHygrometerDetailView::averageText(const std::vector<ForecastHumidityData>& points,
                                                         bool chartDragActive) {
    if (chartDragActive) return " ";
    const std::string label = localizedString("instruments_hygrometer_detail_section_forecast_avg", kComment);
    double sum = 0;
    int count = 0;
    for (const auto& p : points)
        if (p.value) {
            sum += double(*p.value);
            ++count;
        }
    if (count == 0) return label + " " + instrument_reading::kNoData + "%";
    // One decimal, none for a whole number: 64%, 64.5%.
    std::string number = view::formatText("%.1f", {sum / count});
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0)
        number.resize(number.size() - 2);
    return label + " " + number + "%";
}

view::View InstrumentsHygrometerDetailView::humidityChart(State& state) const {
    using namespace platform::chart;
    const auto& points = *state.forecastHumidityData;
    hourly_chart::Look<ForecastHumidityData> look;
    look.lower = 0;
    look.upper = 100;
    look.marks = [](const ForecastHumidityData& p) {
        const auto x = hourly_chart::hourValue(p.hour);
        const auto y = PlottableValue::value("Humidity", p.animate ? *p.value : 0);
        return ChartContent{LineMark(x, y)
                                .foregroundStyle(view::Color::blue().gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom),
                            AreaMark(x, y)
                                .foregroundStyle(view::Color::blue().opacity(0.3).gradient())
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    look.selectionValue = [](const ForecastHumidityData& p) {
        return p.value ? view::formatText("%i%%", {*p.value})
                       : std::string(instrument_reading::kNoData) + "%";
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue] {
        return (hourValue ? std::to_string(*hourValue) : std::string(instrument_reading::kNoData)) + "%";
    };
    return chart_page::chart(state, now, utc_offset, look);
}

view::View InstrumentsHygrometerDetailView::skinSection(State& state) const {
    // The samples always read 30 %.
    const InstrumentsHygrometerPreviewView standard{
        true, 0, 0, 0, "components_components_hygrometer.png", "Hygrometer", "30", forecast_days, utc_offset};
    const InstrumentsHygrometerOdrinPreviewView edition{
        true, 0, 0, 0, "components_components_hygrometer.png", "Hygrometer", "30", forecast_days, utc_offset};
    return SkinSection{{{CardKind::standardSkin, standard}, {CardKind::hygrometerEdition, edition}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_hygrometer_detail_section_skin_use",
                       "instruments_hygrometer_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
