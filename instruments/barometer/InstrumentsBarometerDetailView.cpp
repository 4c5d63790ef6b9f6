#include "instruments/barometer/InstrumentsBarometerDetailView.h"

#include <cmath>
#include <utility>

#include "components/CardKind.h"
#include "instruments/barometer/BarometerUnit.h"
#include "instruments/barometer/InstrumentsBarometerInfoPressureView.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "platform/core/Console.h"
#include "platform/sensors/Altimeter.h"
#include "platform/sensors/MotionAccess.h"
#include "state/LocalizedString.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"

namespace view = platform::view;
namespace motion = platform::sensors::motion_authorization;
using platform::core::Console;
using platform::core::Date;
using platform::sensors::Altimeter;

InstrumentsBarometerDetailView::State::State(const InstrumentsBarometerDetailView& page)
    : ChartPageState(page.isWeatherLoaded), availabe(Altimeter::isRelativeAltitudeAvailable()) {}

view::View InstrumentsBarometerDetailView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    std::vector<View> sections;
    if (id_skin == CardKind::standardSkin) {
        View block = chart_page::forecastBlock(
            *this, state,
            forecastExtremesText(*state.forecastPressureData, *state.unit, *state.chartDragActive),
            pressureChart(state));
        sections.push_back(detail_page::section("instruments_thermometer_detail_section_forecast",
                                                "InstrumentsThermometerDetailView", std::move(block)));
    }
    sections.push_back(detail_page::section("instruments_barometer_detail_section_device_pressure", kComment,
                                            devicePressureSection(state)));
    sections.push_back(
        detail_page::section("instruments_barometer_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_barometer_detail_section_about_1", kComment,
                                                   InstrumentsBarometerInfoPressureView{})));

    const auto page = *this;
    return chart_page::page(
               *this, state, std::move(sections), [page, &state] { page.loadForecast(state); },
               [page, &state](std::int64_t day) { page.updateForecastForDay(state, day); })
        // Outside the kit's page, so its appearance comes before the forecast's.
        .onAppear([page, &state, weak = context.weak(state)] { page.onAppearSetup(state, weak); })
        .onDisappear([&state] { onDisappear(state); })
        // The sensor starts with the page: its first sample takes the place of the dash.
        .onReceive(state.altimatorManager.get(), &AltimatorManager::pressure,
                   [&state](const double& hectopascal) {
                       if (!*state.devicePressure) updateDevicePressure(state, hectopascal);
                   });
}

void InstrumentsBarometerDetailView::onAppearSetup(State& state, view::WeakState<State> weak) const {
    switch (Altimeter::authorizationStatus()) {
        case motion::notDetermined:
            platform::sensors::MotionAccess::shared()->requestAccess();
            break;
        case motion::restricted:
            Console::print(
                "Please switch \"Fitness Tracking\" on, in the Apple Settings app, under \"Privacy & "
                "Security\" > "
                "\"Motion & Fitness\"");
            state.internalBarometerActive = false;
            break;
        case motion::denied:
            Console::print("Please switch \"Motion & Fitness\" on, in the app settings");
            state.internalBarometerActive = false;
            break;
        default:
            Console::print("authorized");
            state.internalBarometerActive = true;
            break;
    }
    // One poll at a time, and none once access is granted.
    if (!*state.internalBarometerActive && !state.permissionPoll)
        state.permissionPoll = platform::core::MainQueue::main().scheduleRepeating(kPollInterval, [weak] {
            if (auto* s = weak.get()) pollMotionPermission(*s);
        });
}

void InstrumentsBarometerDetailView::loadForecast(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadPressureUnit([&](const UnitRows& rows) { applyPressureUnit(state, rows); });
}

void InstrumentsBarometerDetailView::onDisappear(State& state) {
    if (state.permissionPoll) state.permissionPoll->invalidate();
    state.permissionPoll.reset();
}

void InstrumentsBarometerDetailView::pollMotionPermission(State& state) {
    if (Altimeter::authorizationStatus() != motion::authorized) return;
    if (state.permissionPoll) state.permissionPoll->invalidate();
    state.internalBarometerActive = true;
}

void InstrumentsBarometerDetailView::applyPressureUnit(State& state, const UnitRows& rows) const {
    // A load that names no pressure unit keeps the unit in effect.
    if (const auto option = chosenUnitOption(UnitCategory::pressure, rows)) state.unit = *option;
    chart_page::rebuild(state, utc_offset,
                        barometer_unit::dayValues(forecast_days, *state.selectedDay, *state.unit));
    updateDevicePressure(state);
}

void InstrumentsBarometerDetailView::updateForecastForDay(State& state, std::int64_t day) const {
    chart_page::showDay(state, day, barometer_unit::dayValues(forecast_days, day, *state.unit));
}

void InstrumentsBarometerDetailView::updateDevicePressure(State& state) {
    updateDevicePressure(state, *state.altimatorManager->pressure);
}

void InstrumentsBarometerDetailView::updateDevicePressure(State& state, double hectopascal) {
    if (std::isfinite(hectopascal) && hectopascal > 0)
        state.devicePressure = barometer_unit::converted(hectopascal, *state.unit);
    else
        state.devicePressure = std::nullopt;
    state.unitDevicePressure = std::string(UnitFormat::pressureSymbol(*state.unit));
}

std::string InstrumentsBarometerDetailView::forecastExtremesText(
    const std::vector<ForecastPressureData>& points, std::int64_t unit, bool chartDragActive) {
    if (chartDragActive) return " ";
    const std::string max = localizedString("instruments_barometer_detail_section_forecast_max", kComment);
    const std::string min = localizedString("instruments_barometer_detail_section_forecast_min", kComment);
    const auto range = hourly_chart::extremes(points);
    if (!range) {
        const std::string none =
            std::string(instrument_reading::kNoData) + " " + UnitFormat::pressureSymbol(unit);
        return max + " " + none + ", " + min + " " + none;
    }
    return max + " " + barometer_unit::valueText(range->first, unit) + ", " + min + " " +
           barometer_unit::valueText(range->second, unit);
}

std::pair<double, double> InstrumentsBarometerDetailView::yDomain(
    const std::vector<ForecastPressureData>& points, std::int64_t unit) {
    const double margin = barometer_unit::unit(unit).margin;
    const auto range = hourly_chart::extremes(points);
    const double highest = range ? range->first : 0, lowest = range ? range->second : 0;
    return {lowest - margin, highest + margin};
}

std::string InstrumentsBarometerDetailView::devicePressureText(const std::optional<double>& devicePressure,
                                                               std::int64_t unit) {
    if (!devicePressure)
        return std::string(instrument_reading::kNoData) + " " + UnitFormat::pressureSymbol(unit);
    return barometer_unit::valueText(*devicePressure, unit);
}

view::View InstrumentsBarometerDetailView::pressureChart(State& state) const {
    using namespace platform::chart;
    const std::int64_t option = *state.unit;
    const barometer_unit::Unit& unit = barometer_unit::unit(option);
    const auto& points = *state.forecastPressureData;
    const auto [lower, upper] = yDomain(points, option);

    hourly_chart::Look<ForecastPressureData> look;
    look.lower = lower;
    look.upper = upper;
    look.firstThreshold = unit.firstThreshold;
    look.secondThreshold = unit.secondThreshold;
    look.marks = [](const ForecastPressureData& p) {
        return ChartContent{LineMark(hourly_chart::hourValue(p.hour),
                                     PlottableValue::value("Pressure", p.animate ? *p.value : 0.0))
                                .foregroundStyle(view::Color::green())
                                .interpolationMethod(InterpolationMethod::catmullRom)};
    };
    look.selectionValue = [option](const ForecastPressureData& p) {
        return devicePressureText(p.value, option);
    };
    const Date now = Date::now();
    const auto hourValue = hourly_chart::currentHourValue(points, now, utc_offset);
    look.currentHourText = [hourValue, option, key = unit.currentHourKey] {
        if (!hourValue) return devicePressureText(std::nullopt, option);
        // Millibar and hectopascal: the whole number, cut toward zero, in a localised label.
        if (key)
            return view::formatText(localizedString(key, kComment), {std::int64_t(std::trunc(*hourValue))});
        return barometer_unit::valueText(*hourValue, option);
    };
    return chart_page::chart(state, now, utc_offset, look);
}

view::View InstrumentsBarometerDetailView::devicePressureSection(State& state) const {
    using namespace platform::view;
    auto message = [](const char* key) {
        return HStack(alignment::center, std::nullopt, {Text(localizedString(key, kComment))})
            .frame({.maxWidth = infinity, .minHeight = 100, .maxHeight = 100});
    };
    View content;
    if (!state.availabe) {
        content = message("instruments_barometer_detail_section_device_pressure_not_available");
    } else if (!*state.internalBarometerActive) {
        content = message("instruments_barometer_detail_section_device_pressure_deactivated");
    } else {
        content =
            VStack(alignment::center, 30,
                   {HStack(alignment::center, std::nullopt,
                           {Text(devicePressureText(*state.devicePressure, *state.unit))
                                .font(Font::title2())
                                .bold(),
                            Spacer(),
                            detail_page::borderedButton(
                                [&state] {
                                    state.altimatorManager->restart();
                                    updateDevicePressure(state);
                                },
                                Text(localizedString(
                                    "instruments_barometer_detail_section_device_pressure_update", kComment)))
                                .accessibilityIdentifier("device_pressure_update")}),
                    HStack(alignment::center, std::nullopt,
                           {Text(localizedString("instruments_barometer_detail_section_device_pressure_info",
                                                 kComment))
                                .font(Font::footnote()),
                            Spacer()})})
                .frame({.maxWidth = infinity, .minHeight = 100, .maxHeight = 100});
    }
    return VStack(alignment::center, 30, {std::move(content)});
}
