#include "instruments/twilight/InstrumentsTwilightDetailView.h"

#include <utility>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/DayStrip.h"
#include "instruments/kit/DetailPage.h"
#include "instruments/twilight/InstrumentsTwilightInfoTwilightView.h"
#include "platform/core/DateFormatter.h"
#include "state/LocalizedString.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using platform::core::Date;

namespace {

constexpr const char* kRowKeys[10] = {
    "instruments_twilight_detail_section_today_night_end",
    "instruments_twilight_detail_section_today_nautical_down",
    "instruments_twilight_detail_section_today_down",
    "instruments_twilight_detail_section_today_sunrise",
    "instruments_twilight_detail_section_today_sunrise_end",
    "instruments_twilight_detail_section_today_sunset_start",
    "instruments_twilight_detail_section_today_sunset",
    "instruments_twilight_detail_section_today_dusk",
    "instruments_twilight_detail_section_today_nautical_dusk",
    "instruments_twilight_detail_section_today_night",
};

view::View groupHeader(const std::string& key, const std::string& symbol, const view::Color& colour) {
    using namespace platform::view;
    return HStack(alignment::center, std::nullopt,
                  {Text(localizedString(key, InstrumentsTwilightDetailView::kComment)), Spacer(),
                   Image::systemName(symbol).font(Font::title3()).bold()})
        .foregroundColor(colour);
}

view::View eventRow(const std::string& key, const std::string& event, bool is12h) {
    using namespace platform::view;
    return HStack(alignment::center, std::nullopt,
                  {Text(localizedString(key, InstrumentsTwilightDetailView::kComment)), Spacer(),
                   Text(clock_time::shown(event, is12h)).bold()});
}

}  // namespace

view::View InstrumentsTwilightDetailView::body(State& state, view::Context& context) const {
    std::vector<view::View> sections{
        forecastSection(state),
        detail_page::section("instruments_twilight_detail_section_about", kComment,
                             detail_page::aboutRow("instruments_twilight_detail_section_about_1", kComment,
                                                   InstrumentsTwilightInfoTwilightView{}))};
    const auto page = *this;
    auto weak = context.weak(state);
    return detail_page::page(std::move(sections),
                             [page, &state, weak] {
                                 state.userUnitsViewModel->loadTimeUnit([&](const UnitRows& rows) {
                                     state.is12h = clock_time::is12h(rows, *state.is12h);
                                 });
                                 // The place's present instant; the request writes it in UTC.
                                 const Date date = addingHours(Date::now(), page.utc_offset);
                                 const auto model = *state.weatherVM;
                                 model->getAstroDays(date, {page.lat, page.lon}, 10, [weak, model](bool ok) {
                                     if (auto* s = weak.get(); ok && s)
                                         s->astro_days = *model->astro_days_arr;
                                 });
                                 state.selectedDay = 0;
                                 state.eventTexts = page.handedOver();
                             })
        .onChange(*state.selectedDay, [&state](const std::int64_t& day) {
            state.eventTexts = dayEvents(*state.astro_days, day);
        });
}

view::View InstrumentsTwilightDetailView::forecastSection(State& state) const {
    using namespace platform::view;
    ForecastDay first;
    first.date = placeDay();
    const EventTexts& texts = *state.eventTexts;
    const bool twelve = *state.is12h;
    std::vector<View> rows{
        day_strip::strip({first}, *state.selectedDay, state.selectedDay.binding(), state.calendarChart)};
    rows.push_back(
        groupHeader("instruments_twilight_detail_section_today_morning", "sunrise.fill", Color::yellow()));
    for (int i = 0; i < 5; ++i) rows.push_back(eventRow(kRowKeys[i], texts[std::size_t(i)], twelve));
    rows.push_back(
        groupHeader("instruments_twilight_detail_section_today_evening", "sunset.fill", Color::red()));
    for (int i = 5; i < 10; ++i) rows.push_back(eventRow(kRowKeys[i], texts[std::size_t(i)], twelve));
    return detail_page::section("instruments_twilight_detail_section_forecast", kComment,
                                Group(std::move(rows)));
}

InstrumentsTwilightDetailView::EventTexts InstrumentsTwilightDetailView::handedOver() const {
    return {night_end,    nautical_down, down, sunrise,       sunrise_end,
            sunset_start, sunset,        dusk, nautical_dusk, night};
}

InstrumentsTwilightDetailView::EventTexts InstrumentsTwilightDetailView::dayEvents(
    const std::vector<StratovaneAstroDaysAstro>& days, std::int64_t n) {
    if (n < 0 || n >= std::int64_t(days.size())) return filled("-1");
    const StratovaneAstroDaysAstro& d = days[std::size_t(n)];
    auto or1 = [](const std::optional<std::string>& v) { return v.value_or("-1"); };
    return {or1(d.nightEnd),    or1(d.nauticalDawn), or1(d.dawn), or1(d.sunrise),      or1(d.sunriseEnd),
            or1(d.sunsetStart), or1(d.sunset),       or1(d.dusk), or1(d.nauticalDusk), or1(d.night)};
}

std::string InstrumentsTwilightDetailView::placeDay() const {
    platform::core::DateFormatter formatter("yyyy-MM-dd");
    formatter.setTimeZone(platform::core::TimeZone::gmt());
    return formatter.string(addingHours(Date::now(), utc_offset));
}
