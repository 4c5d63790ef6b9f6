#include "instruments/twilight/InstrumentsTwilightView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/TextMeasure.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::NotificationCenter;

namespace {

// The dial's artwork, 175 by 120, and the parts of it the rows keep clear of: the inner edge
// of the right scale, the ends of the horizon marks that reach in from the scales and the marks'
// line, and the sun on the centre line, as far as its rays and glow reach.
constexpr double kDialWidth = 175, kDialHeight = 120;
constexpr double kRightScale = 164;
constexpr double kLeftMarkEnd = 21.25, kRightMarkEnd = 153.75, kHorizon = 38, kMarkHalfHeight = 1.25;
constexpr double kSunCentre = 87.5, kSunReach = 18;
// The room a text keeps from each of them.
constexpr double kClearance = 2;
// The rows: five bands of 10 points, 2 apart.
constexpr double kRowHeight = 10, kRowSpacing = 2;
constexpr int kRows = 5;

// The height of one line of a row's text in `style` at `size`.
double lineHeight(platform::view::TextStyle style, platform::view::DynamicTypeSize size) {
    using namespace platform::view;
    EnvironmentValues environment;
    environment.font = Font::system(style);
    environment.bold = true;
    environment.dynamicTypeSize = size;
    return TextMeasure().fit("A", environment, {}).height;
}

// The room of each text of the rows on a dial of `dial` size. Each time lies between the left
// horizon mark's end (all alike, so that the times keep one size) and the sun's path, flush
// against the path; each label between the path and the right scale, short of the horizon mark
// where its row crosses it.
struct RowRooms {
    double timeStart = 0, timeWidth = 0, lane = 0, labelHeight = 0;
    std::array<double, kRows> labelWidth{};
};

RowRooms roomsOn(platform::view::Size dial, platform::view::DynamicTypeSize size) {
    using platform::view::TextStyle;
    const double scale = dial.width / kDialWidth;
    RowRooms rooms;
    rooms.timeStart = (kLeftMarkEnd + kClearance) * scale;
    const double laneStart = (kSunCentre - kSunReach - kClearance) * scale;
    const double labelStart = (kSunCentre + kSunReach + kClearance) * scale;
    rooms.timeWidth = std::max(0.0, laneStart - rooms.timeStart);
    rooms.lane = labelStart - laneStart;
    rooms.labelHeight = lineHeight(TextStyle::caption2, size);
    // A row reaches as far above and below its band's centre line as its taller text, the time.
    const double reach = std::max(rooms.labelHeight, lineHeight(TextStyle::footnote, size)) / 2;
    const double horizon = kHorizon * dial.height / kDialHeight, mark = kMarkHalfHeight * scale;
    for (int i = 0; i < kRows; ++i) {
        const double centre = dial.height / 2 + (i - (kRows - 1) / 2.0) * (kRowHeight + kRowSpacing);
        const bool crossesMark = std::abs(centre - horizon) < reach + mark;
        const double end = (crossesMark ? kRightMarkEnd : kRightScale) - kClearance;
        rooms.labelWidth[std::size_t(i)] = std::max(0.0, end * scale - labelStart);
    }
    return rooms;
}

// One row: the time flush against the sun's path, the label from its far side on. A text wider
// than its room shrinks into it, the time on one line; a label that would shrink far takes two
// lines in the height of one instead, so that every row stays level with its band of the dial.
view::View eventRow(const std::string& event, const char* key, bool is12h, const RowRooms& rooms, int row) {
    using namespace platform::view;
    return HStack(alignment::center, rooms.lane,
                  {Text(clock_time::shown(event, is12h))
                       .font(Font::footnote())
                       .bold()
                       .foregroundColor(Color::white())
                       .lineLimit(1)
                       .minimumScaleFactor(0.5)
                       .fixedSize(false, true)
                       .frame(rooms.timeWidth, std::nullopt, alignment::trailing),
                   Text(localizedString(key, "WeatherView"))
                       .font(Font::caption2())
                       .bold()
                       .foregroundColor(Color::white())
                       .lineLimit(2)
                       .minimumScaleFactor(0.3)
                       .frame(rooms.labelWidth[std::size_t(row)], rooms.labelHeight, alignment::leading)})
        .frame(std::nullopt, kRowHeight);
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
                       std::clamp(context.environment().dynamicTypeSize, DynamicTypeSize::xSmall,
                                  DynamicTypeSize::large))}),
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

view::View InstrumentsTwilightView::panel(const State& state, bool evening,
                                          view::DynamicTypeSize rowsSize) const {
    using namespace platform::view;
    const bool twelve = *state.is12h;
    struct RowOf {
        std::string event;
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
    const double offset = *state.appear ? *state.move : 0;
    auto appear = state.appear.binding();
    View sun = Image(evening ? "Twilight_sun_day" : "Twilight_sun_night")
                   .resizable()
                   .scaledToFit()
                   .accessibilityIdentifier("twilight_sun")
                   .offset(0, offset)
                   .onAppear([appear] { appear = true; });
    // The rows lie behind the dial, between its two scales, with the sun's path between the times
    // and the labels. The dial does not grow with the text size: neither do its rows, past the
    // default size.
    View rowsBetweenScales = GeometryReader([rows, twelve, rowsSize](const GeometryProxy& proxy) {
        const RowRooms rooms = roomsOn(proxy.size, rowsSize);
        std::vector<View> shown;
        for (std::size_t i = 0; i < rows.size(); ++i)
            shown.push_back(eventRow(rows[i].event, rows[i].key, twelve, rooms, int(i)));
        return VStack(alignment::leading, kRowSpacing, std::move(shown))
            .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::large)
            .padding(Edge::leading, rooms.timeStart)
            .frame(proxy.size.width, proxy.size.height, alignment::leading);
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
