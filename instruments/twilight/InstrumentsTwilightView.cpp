#include "instruments/twilight/InstrumentsTwilightView.h"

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

// One row of a panel's time column: the time flush against the gap.
view::View eventTimeRow(const std::string& event, bool is12h) {
    using namespace platform::view;
    return HStack(alignment::center, std::nullopt,
                  {Spacer(), Text(clock_time::shown(event, is12h))
                                 .font(Font::footnote())
                                 .bold()
                                 .foregroundColor(Color::white())
                                 .fixedSize()})
        .frame(std::nullopt, 10);
}

// One row of the label column: the label from the gap on.
view::View eventLabelRow(const std::string& key) {
    using namespace platform::view;
    return HStack(alignment::center, std::nullopt,
                  {Text(localizedString(key, "WeatherView")).font(Font::caption2()).bold().foregroundColor(Color::white()).fixedSize(),
                   Spacer()})
        .frame(std::nullopt, 10);
}

}  // namespace

view::View InstrumentsTwilightView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    View phaseText =
        VStack(alignment::center, std::nullopt,
               {HStack({Text(*state.twilight_description)
                            .font(fonts.font(TextStyle::title3))
                            .bold()
                            .foregroundColor(Color::white())
                            .multilineTextAlignment(TextAlignment::center)}),
                Text(localizedString(" ", "WeatherView")),
                HStack({Text(clock_time::shown(*state.now, *state.is12h))
                            .font(fonts.font(TextStyle::footnote))
                            .bold()
                            .foregroundColor(Color::white())
                            .fixedSize(false, true)})})
            .padding();
    View label = ZStack({VStack(alignment::center, std::nullopt,
                                {instrument_tile::header({"components_components_twilight", "components_twilight"}, fonts),
                                 Spacer(), ZStack({panel(state, *state.now_between_solar_noon_nadir)}), Spacer(),
                                 std::move(phaseText)})});

    View destination = instrument_tile::detailDestination(
        InstrumentsTwilightDetailView{sunrise, sunset, sunset_start, dusk, nautical_dusk, night, sunrise_end, down,
                                      nautical_down, night_end, utc_offset, localtime, lat, lon},
        "components_twilight");
    const auto card = *this;
    return instrument_tile::tile(instrument_tile::cardBackground(), std::move(label), std::move(destination),
                                 isWeatherLoaded, readingInputs(),
                                 [card, &state] {
                                     state.layout = std::make_shared<LayoutSettings>();
                                     state.userUnitsViewModel->loadTimeUnit([&](const UnitRows& rows) {
                                         state.is12h = clock_time::is12h(rows, *state.is12h);
                                     });
                                     card.updateTwilight(state);
                                 })
        .onReceive(NotificationCenter::defaultCenter().publisher(NotificationCenter::willEnterForeground),
                   [card, &state](const platform::core::Notification&) { card.onEnterForeground(state); });
}

view::View InstrumentsTwilightView::panel(const State& state, bool evening) const {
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
    std::vector<View> times, labels;
    for (const RowOf& r : rows) {
        times.push_back(eventTimeRow(r.event, twelve));
        labels.push_back(eventLabelRow(r.key));
    }
    View columns = HStack(alignment::center, std::nullopt,
                          {VStack(alignment::center, std::nullopt, std::move(times)),
                           VStack({Text("")}).frame(10, std::nullopt),
                           VStack(alignment::center, std::nullopt, std::move(labels))});
    const double offset = *state.appear ? *state.move : 0;
    auto appear = state.appear.binding();
    View sun = Image(evening ? "Twilight_sun_day" : "Twilight_sun_night")
                   .resizable()
                   .scaledToFit()
                   .accessibilityIdentifier("twilight_sun")
                   .offset(0, offset)
                   .onAppear([appear] { appear = true; });
    // The rows lie behind the dial and take its room: long labels and 12-hour times reach past it
    // rather than widen the card.
    View dial = Image("Twilight").resizable().scaledToFit().accessibilityIdentifier("twilight_dial");
    return ZStack(alignment::center, {dial.background(columns), std::move(sun)});
}

void InstrumentsTwilightView::updateTwilight(State& state) const {
    const int minute = clock_time::placeMinute(platform::core::Date::now(), utc_offset);
    state.now = clock_time::text(minute, false);
    const twilight_phase::Phase phase = twilight_phase::phaseAt(events(), minute);
    state.now_between_solar_noon_nadir = phase.evening;
    if (phase.key) {
        view::withAnimation(view::Animation::linear(1.0), [&] { state.move = phase.move; });
        state.twilight_description = localizedString(*phase.key, "components");
    } else {
        // No phase: the sun rests on the dial, without sliding there.
        state.move = 0;
        state.twilight_description = std::string();
    }
}

void InstrumentsTwilightView::onEnterForeground(State& state) const {
    platform::core::Console::print("Moving back to the foreground!");
    updateTwilight(state);
}

twilight_phase::Events InstrumentsTwilightView::events() const {
    return twilight_phase::Events::of(night_end, nautical_down, down, sunrise, sunrise_end, sunset_start, sunset, dusk,
                                      nautical_dusk, night, solar_noon);
}

std::string InstrumentsTwilightView::readingInputs() const {
    return night_end + nautical_down + down + sunrise + sunrise_end + sunset_start + sunset + dusk + nautical_dusk +
           night + solar_noon + '\n' + std::to_string(utc_offset);
}
