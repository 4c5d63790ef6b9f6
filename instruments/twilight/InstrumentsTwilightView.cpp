#include "instruments/twilight/InstrumentsTwilightView.h"

#include <algorithm>
#include <utility>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::NotificationCenter;

namespace {

// Where the dial's scales end, as a part of its width: the rows lie between the two.
constexpr double kScaleInset = 14.0 / 175.0;
// The gap between a time and its label.
constexpr double kGap = 10;

// The room a time takes, in ems of its font: "00:00", or "00:00 AM" on the 12-hour clock. A
// wider time reaches to the left; the gap stays where it is.
double timeWidth(const platform::view::EnvironmentValues& environment, bool is12h) {
    using namespace platform::view;
    const auto size =
        std::clamp(environment.dynamicTypeSize, DynamicTypeSize::xSmall, DynamicTypeSize::large);
    return Font::pointSize(TextStyle::footnote, size) * (is12h ? 4.8 : 3.0);
}

// One row: the time flush against the gap, the label from the gap on, on one line, shrinking
// where it is wider than the room left, so that every row stays level with its band of the dial.
view::View eventRow(const std::string& event, const char* key, bool is12h, double timeRoom) {
    using namespace platform::view;
    return HStack(alignment::center, kGap,
                  {Text(clock_time::shown(event, is12h))
                       .font(Font::footnote())
                       .bold()
                       .foregroundColor(Color::white())
                       .fixedSize()
                       .frame({.minWidth = timeRoom, .alignment = alignment::trailing}),
                   Text(localizedString(key, "WeatherView"))
                       .font(Font::caption2())
                       .bold()
                       .foregroundColor(Color::white())
                       .lineLimit(1)
                       .minimumScaleFactor(0.4)
                       .fixedSize(false, true)
                       .frame({.maxWidth = infinity, .alignment = alignment::leading})});
}

}  // namespace

view::View InstrumentsTwilightView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    // The phase's name takes two lines, or at the largest sizes, where the card has room for one,
    // shrinks onto one: a long name ("Nautische Dämmerung") shows whole.
    View phaseText = VStack(alignment::center, std::nullopt,
                            {HStack({Text(*state.twilight_description)
                                         .font(fonts.font(TextStyle::title3))
                                         .bold()
                                         .foregroundColor(Color::white())
                                         .multilineTextAlignment(TextAlignment::center)
                                         .lineLimit(2)
                                         .minimumScaleFactor(0.4)}),
                             Text(localizedString(" ", "WeatherView")),
                             HStack({Text(clock_time::shown(*state.now, *state.is12h))
                                         .font(fonts.font(TextStyle::footnote))
                                         .bold()
                                         .foregroundColor(Color::white())
                                         .fixedSize(false, true)})})
                         .padding();
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_twilight", "components_twilight"}, fonts), Spacer(),
         ZStack({panel(state, *state.now_between_solar_noon_nadir,
                       timeWidth(context.environment(), *state.is12h))}),
         Spacer(), std::move(phaseText)})});

    View destination = instrument_tile::detailDestination(
        InstrumentsTwilightDetailView{sunrise, sunset, sunset_start, dusk, nautical_dusk, night, sunrise_end,
                                      down, nautical_down, night_end, utc_offset, localtime, lat, lon},
        "components_twilight");
    const auto card = *this;
    return instrument_tile::tile(
               instrument_tile::cardBackground(), std::move(label), std::move(destination), isWeatherLoaded,
               readingInputs(),
               [card, &state] {
                   state.layout = std::make_shared<LayoutSettings>();
                   state.userUnitsViewModel->loadTimeUnit(
                       [&](const UnitRows& rows) { state.is12h = clock_time::is12h(rows, *state.is12h); });
                   card.updateTwilight(state);
               },
               state.userUnitsViewModel.get())
        .onReceive(NotificationCenter::defaultCenter().publisher(NotificationCenter::willEnterForeground),
                   [card, &state](const platform::core::Notification&) { card.onEnterForeground(state); });
}

view::View InstrumentsTwilightView::panel(const State& state, bool evening, double timeRoom) const {
    using namespace platform::view;
    const bool twelve = *state.is12h;
    struct RowOf {
        const std::string& event;
        const char* key;
    };
    const std::vector<RowOf> rows =
        evening ? std::vector<RowOf>{{sunset_start, "weather_components_instruments_twilight_sunset_start"},
                                     {sunset, "weather_components_instruments_twilight_sunset"},
                                     {dusk, "weather_components_instruments_twilight_dusk"},
                                     {nautical_dusk, "weather_components_instruments_twilight_nautical_dusk"},
                                     {night, "weather_components_instruments_twilight_night"}}
                : std::vector<RowOf>{{sunrise_end, "weather_components_instruments_twilight_sunrise_end"},
                                     {sunrise, "weather_components_instruments_twilight_sunrise"},
                                     {down, "weather_components_instruments_twilight_down"},
                                     {nautical_down, "weather_components_instruments_twilight_nautical_down"},
                                     {night_end, "weather_components_instruments_twilight_night_end"}};
    std::vector<View> shown;
    for (const RowOf& r : rows) shown.push_back(eventRow(r.event, r.key, twelve, timeRoom));
    // The dial does not grow with the text size: neither do its rows, past the default size.
    View column = VStack(alignment::leading, 2, std::move(shown))
                      .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::large);
    const double offset = *state.appear ? *state.move : 0;
    auto appear = state.appear.binding();
    View sun = Image(evening ? "Twilight_sun_day" : "Twilight_sun_night")
                   .resizable()
                   .scaledToFit()
                   .accessibilityIdentifier("twilight_sun")
                   .offset(0, offset)
                   .onAppear([appear] { appear = true; });
    // The rows lie behind the dial, between its two scales; a label that takes two lines may
    // reach above or below the scales, never across them.
    View rowsBetweenScales = GeometryReader([column](const GeometryProxy& proxy) {
        return column.padding(Edge::horizontal, proxy.size.width * kScaleInset)
            .frame(proxy.size.width, proxy.size.height);
    });
    View dial = Image("Twilight").resizable().scaledToFit().accessibilityIdentifier("twilight_dial");
    return ZStack(alignment::center, {dial.background(rowsBetweenScales), std::move(sun)});
}

void InstrumentsTwilightView::updateTwilight(State& state) const {
    const int minute = clock_time::placeMinute(platform::core::Date::now(), utc_offset);
    state.now = clock_time::text(minute, false);
    const twilight_phase::Phase phase = twilight_phase::phaseAt(events(), minute);
    state.now_between_solar_noon_nadir = phase.evening;
    view::withAnimation(view::Animation::linear(1.0), [&] { state.move = phase.move; });
    state.twilight_description = localizedString(phase.key, "components");
}

void InstrumentsTwilightView::onEnterForeground(State& state) const {
    platform::core::Console::print("Moving back to the foreground!");
    updateTwilight(state);
}

twilight_phase::Events InstrumentsTwilightView::events() const {
    return twilight_phase::Events::of(night_end, nautical_down, down, sunrise, sunrise_end, sunset_start,
                                      sunset, dusk, nautical_dusk, night, solar_noon);
}

std::string InstrumentsTwilightView::readingInputs() const {
    return night_end + nautical_down + down + sunrise + sunrise_end + sunset_start + sunset + dusk +
           nautical_dusk + night + solar_noon + '\n' + std::to_string(utc_offset);
}
