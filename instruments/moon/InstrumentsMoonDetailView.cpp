#include "instruments/moon/InstrumentsMoonDetailView.h"

#include <limits>
#include <utility>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/moon/InstrumentsMoonInfoMoonPhasesView.h"
#include "instruments/moon/MoonPhase.h"
#include "platform/core/DateFormatter.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/LunarPhaseView.h"
#include "units/UnitCategory.h"
#include "units/UnitFormat.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// The rows of today and of the ten days: white on the cards' colour.
view::View onCard(view::View row) {
    return row.foregroundColor(view::Color::white())
        .listRowBackground(AppColor::hex(instrument_tile::kCardColour, 1));
}

view::View labelRow(const std::string& key, const std::string& value) {
    using namespace platform::view;
    return onCard(HStack(
        {Text(localizedString(key, InstrumentsMoonDetailView::kComment)), Spacer(), Text(value).bold()}));
}

// A capitalised first letter, the rest as it is.
std::string capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

view::View InstrumentsMoonDetailView::body(State& state, view::Context& context) const {
    std::vector<view::View> sections{
        todaySection(state), tenDaySection(state),
        detail_page::section("instruments_moon_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_moon_detail_section_about_1", kComment,
                                                   InstrumentsMoonInfoMoonPhasesView{}))};
    const auto page = *this;
    auto weak = context.weak(state);
    return detail_page::page(std::move(sections), [page, &state, weak] {
        state.userUnitsViewModel->loadDistanceUnit(
            [&](const UnitRows& rows) { page.updateDistanceText(state, rows); });
        state.userUnitsViewModel->loadTimeUnit(
            [&](const UnitRows& rows) { page.updateRiseSetTexts(state, rows); });
        state.moon_description = moon_phase::phaseName(page.moon_phase);
        // The place's present day; the request writes the instant in UTC.
        const Date date = addingHours(Date::now(), page.utc_offset);
        const auto model = *state.weatherVM;
        model->getAstroDays(date, {page.lat, page.lon}, 10, [weak, model](bool ok) {
            auto* s = weak.get();
            if (!ok || !s) return;
            s->astro_days = *model->astro_days_arr;
            s->isAstroDaysLoaded = true;
        });
    });
}

view::View InstrumentsMoonDetailView::todaySection(const State& state) const {
    using namespace platform::view;
    View disc = onCard(HStack(
        {Spacer(), View(LunarPhaseView{moon_phase::discValue(moon_phase)}).frame(100, 100), Spacer()}));
    return detail_page::section(
        "instruments_moon_detail_section_today", kComment,
        Group({std::move(disc), labelRow("instruments_moon_detail_section_today_1", *state.moon_description),
               labelRow("instruments_moon_detail_section_today_2", moon_phase::percentText(moon_fraction)),
               labelRow("instruments_moon_detail_section_today_3", *state.moon_distance_correct_unit),
               labelRow("instruments_moon_detail_section_today_4", *state.moon_rise_correct_unit),
               labelRow("instruments_moon_detail_section_today_5", *state.moon_set_correct_unit)}));
}

view::View InstrumentsMoonDetailView::tenDaySection(const State& state) {
    using namespace platform::view;
    std::vector<View> rows;
    if (!*state.isAstroDaysLoaded) {
        rows.push_back(onCard(
            HStack({Spacer(), ProgressView(view::Color::white()).accessibilityIdentifier("moon_days_loading"),
                    Spacer()})));
    } else {
        for (const auto& day : *state.astro_days) rows.push_back(onCard(dayRow(state, day)));
    }
    return detail_page::section("instruments_moon_detail_section_10_days", kComment, Group(std::move(rows)));
}

view::View InstrumentsMoonDetailView::dayRow(const State& state, const StratovaneAstroDaysAstro& day) {
    using namespace platform::view;
    std::string weekday = instrument_reading::kNoData, dayOfMonth;
    if (const auto date = platform::core::DateFormatter("yyyy-MM-dd HH:mm:ss").date(day.date.value_or(""))) {
        weekday = capitalized(state.calendarChart.formatDate(*date, "EEE"));
        dayOfMonth = capitalized(state.calendarChart.formatDate(*date, "dd"));
    }
    const std::string phase = day.moon_phase.value_or("");
    return HStack(alignment::center, 10,
                  {HStack({Text(weekday).fixedSize(), Text(dayOfMonth).fixedSize(), Spacer()})
                       .frame(80, std::nullopt),
                   HStack({View(LunarPhaseView{moon_phase::discValue(phase)}).frame(30, 30),
                           Text(moon_phase::phaseName(phase))}),
                   Spacer(), Text(moon_phase::percentText(day.moon_fraction.value_or("")))})
        .accessibilityIdentifier("moon_day_row");
}

void InstrumentsMoonDetailView::updateDistanceText(State& state, const UnitRows& rows) const {
    state.moon_distance_correct_unit = distanceText(moon_distance, rows);
}

std::string InstrumentsMoonDetailView::distanceText(const std::string& kilometres, const UnitRows& rows) {
    // No text for a load that names no distance unit.
    const auto option = chosenUnitOption(UnitCategory::distance, rows);
    if (!option) return std::string();
    const std::string unit = std::string(" ") + UnitFormat::distanceSymbol(*option);
    const auto value = instrument_reading::reading(kilometres, std::numeric_limits<double>::min(),
                                                   std::numeric_limits<double>::max());
    if (!value) return instrument_reading::kNoData + unit;
    // In single precision, as the page has always shown it.
    const float shown = UnitFormat::distance(float(*value), *option);
    return view::formatText("%.1f" + unit, {double(shown)});
}

void InstrumentsMoonDetailView::updateRiseSetTexts(State& state, const UnitRows& rows) const {
    const bool twelve = clock_time::is12h(rows, false);
    state.moon_rise_correct_unit = clock_time::shown(moon_rise, twelve);
    state.moon_set_correct_unit = clock_time::shown(moon_set, twelve);
}
