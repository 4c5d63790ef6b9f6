#include "instruments/sun/InstrumentsSunDetailView.h"

#include <cmath>
#include <optional>
#include <utility>

#include "components/CardKind.h"
#include "instruments/kit/ClockTime.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/sun/InstrumentsSunInfoSunView.h"
#include "instruments/sun/InstrumentsSunPreviewView.h"
#include "instruments/sun/InstrumentsSunSabrelPreviewView.h"
#include "instruments/sun/SunPosition.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "weather/DateHelpers.h"
#include "weather/StringCapitalization.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

// The sun's row of the card table: the skins it takes and its edition's.
constexpr const CardKind::Facts& kSun = *CardKind::factsOf(CardKind::sun);

constexpr std::uint32_t kCard = 0x3B4B53;
constexpr std::uint32_t kCream = 0xFEFAE0;
constexpr std::uint32_t kUmber = 0x6C584C;

// A row filling its list row with `colour`, the list's own margins kept inside it.
view::View coloured(view::View row, std::uint32_t colour) {
    using namespace platform::view;
    return row.frame({.maxWidth = infinity, .alignment = alignment::leading})
        .padding(EdgeInsets{11, 16, 11, 16})
        .background(AppColor::hex(colour, 1))
        .padding(EdgeInsets{-11, -16, -11, -16});
}

view::View todayRow(const char* key, const std::string& value, const view::Color& ink) {
    using namespace platform::view;
    return HStack(
               alignment::center, std::nullopt,
               {Text(localizedString(key, InstrumentsSunDetailView::kComment)), Spacer(), Text(value).bold()})
        .foregroundColor(ink);
}

}  // namespace

std::string InstrumentsSunDetailView::dayLength(const std::string& sunrise, const std::string& sunset) {
    const auto from = sun_position::minutesOfDay(sunrise);
    const auto to = sun_position::minutesOfDay(sunset);
    if (!from || !to || *to < *from) return "";
    return durationText(sunrise, sunset);
}

Date InstrumentsSunDetailView::requestStart(Date now, double utc_offset) {
    return addingHours(now, utc_offset);
}

void InstrumentsSunDetailView::loadAstroDays(State& state, view::WeakState<State> weak) const {
    state.dayLight = dayLength(sunrise, sunset);
    state.weatherVM->getAstroDays(requestStart(Date::now(), utc_offset), {lat, lon}, kDays,
                                  [weak, vm = state.weatherVM.get()](bool done) {
                                      State* page = weak.get();
                                      if (!done || !page) return;
                                      page->astro_days = *vm->astro_days_arr;
                                      page->isAstroDaysLoaded = true;
                                  });
}

view::View InstrumentsSunDetailView::body(State& state, view::Context& context) const {
    std::vector<view::View> sections;
    if (kSun.takes(id_skin))
        sections.push_back(
            detail_page::section("instruments_sun_detail_section_today", kComment, todaySection(state)));
    sections.push_back(detail_page::section("instruments_sun_detail_section_10_days", kComment,
                                            tenDaysSection(state, context.environment().dynamicTypeSize)));
    sections.push_back(
        detail_page::section("instruments_sun_detail_section_skin", kComment, skinSection(state)));
    sections.push_back(detail_page::section("instruments_sun_detail_section_about", kComment,
                                            detail_page::aboutRow("instruments_sun_detail_section_about_1",
                                                                  kComment, InstrumentsSunInfoSunView{})));
    const auto page = *this;
    return detail_page::page(std::move(sections),
                             [page, &state, weak = context.weak(state)] { page.loadAstroDays(state, weak); });
}

view::View InstrumentsSunDetailView::todaySection(const State& state) const {
    using namespace platform::view;
    // The times as the card handed them over, in the card's drawing.
    const bool edition = kSun.isEdition(id_skin);
    const Color ink = edition ? AppColor::hex(kUmber, 1) : Color::white();
    const std::uint32_t background = edition ? kCream : kCard;
    return Group(
        {coloured(todayRow("instruments_sun_detail_section_today_1", clock_time::shownAsGiven(sunrise), ink),
                  background),
         coloured(todayRow("instruments_sun_detail_section_today_2", clock_time::shownAsGiven(sunset), ink),
                  background),
         coloured(
             todayRow("instruments_sun_detail_section_today_3", clock_time::shownAsGiven(solar_noon), ink),
             background),
         coloured(todayRow("instruments_sun_detail_section_today_4", clock_time::shownAsGiven(nadir), ink),
                  background),
         coloured(todayRow("instruments_sun_detail_section_today_5",
                           state.dayLight->empty() ? instrument_reading::kNoData : *state.dayLight, ink),
                  background)});
}

double InstrumentsSunDetailView::dayColumnWidth(view::DynamicTypeSize textSize) {
    using namespace platform::view;
    // "Wed 30", the widest of the five languages' weekdays beside its day, with the column's
    // spacer, takes 88 points in the body style at the default size.
    constexpr double kWidth = 88;
    return std::ceil(kWidth * Font::pointSize(TextStyle::body, textSize) /
                     Font::pointSize(TextStyle::body, DynamicTypeSize::large));
}

view::View InstrumentsSunDetailView::tenDaysSection(const State& state,
                                                    view::DynamicTypeSize textSize) const {
    using namespace platform::view;
    const double dayWidth = dayColumnWidth(textSize);
    const Color white = Color::white();
    if (!*state.isAstroDaysLoaded) return coloured(HStack({Spacer(), ProgressView(white), Spacer()}), kCard);
    auto cell = [](View content) { return HStack({std::move(content)}); };
    // A column's title stays on one line, a little smaller at the largest text sizes.
    auto header = [](const char* key) {
        return Text(localizedString(key, kComment)).bold().lineLimit(1).minimumScaleFactor(0.6);
    };
    std::vector<View> rows;
    rows.push_back(coloured(
        HStack(alignment::center, 10,
               {HStack({Text(localizedString("weather_components_instruments_twilight_day_description",
                                             "WeatherView"))
                            .bold(),
                        Spacer()})
                    .frame(dayWidth, std::nullopt),
                cell(header("instruments_sun_detail_section_today_1")), Spacer(),
                cell(header("instruments_sun_detail_section_today_2"))})
            .foregroundColor(white),
        kCard));
    const auto& days = *state.astro_days;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Date date = dateFromDateTimeString(days[i].date.value_or(""));
        rows.push_back(coloured(
            HStack(
                alignment::center, 10,
                {HStack({Text(capitalizingFirstLetter(state.calendarChart.formatDate(date, "EEE"))),
                         Text(capitalizingFirstLetter(state.calendarChart.formatDate(date, "dd"))), Spacer()})
                     .frame(dayWidth, std::nullopt),
                 cell(Text(clock_time::shownAsGiven(days[i].sunrise.value_or("")))), Spacer(),
                 cell(Text(clock_time::shownAsGiven(days[i].sunset.value_or(""))))})
                .foregroundColor(white)
                .accessibilityIdentifier("sun_day_row_" + std::to_string(i)),
            kCard));
    }
    return Group(std::move(rows));
}

view::View InstrumentsSunDetailView::skinSection(State& state) const {
    // The samples: 08:00 on a day from 06:00 to 18:00.
    const sun_tile::SampleInputs sample{true, "Sun_transparent",  "Sun",         "06:00", "18:00",
                                        0,    "2000-01-11 08:00", "Europe/Rome", "",      ""};
    return SkinSection{{{CardKind::standardSkin, InstrumentsSunPreviewView{sample}},
                        {CardKind::sunEdition, InstrumentsSunSabrelPreviewView{sample}}},
                       id,
                       id_location,
                       id_skin,
                       "instruments_sun_detail_section_skin_use",
                       "instruments_sun_detail_section_skin_in_use",
                       kComment,
                       sendSkin ? sendSkin : SkinSection::layoutModel(state.userComponentsVM.get())};
}
