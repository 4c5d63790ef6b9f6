#include "instruments/twilight/InstrumentsTwilightView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/twilight/InstrumentsTwilightDetailView.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/AnimationModifiers.h"
#include "platform/view/TextMeasure.h"
#include "state/LocalizedString.h"

namespace view = platform::view;
using platform::core::NotificationCenter;

namespace {

// The dial's artwork, 175 by 120, and the parts of it the rows keep clear of: the sun riding the
// left scale, as far as its rays and glow reach; the inner edge of the right scale; the horizon
// marks' line, which the rows keep off (the first row above it, the other four below), and the
// ends of the scales.
constexpr double kDialWidth = 175, kDialHeight = 120;
constexpr double kSunReach = 20, kRightScale = 164;
constexpr double kHorizon = 38, kMarkHalfHeight = 1.25, kScaleTop = 2, kScaleBottom = 118;
// The room a text keeps from each of them, between a time and its label, and between two rows.
constexpr double kClearance = 2, kTimeGap = 5, kRowGap = 2.5;
constexpr int kRows = 5;

using platform::view::DynamicTypeSize;
using platform::view::TextStyle;

// Text measures of the rows at one font size; a size other than that is measured to scale.
constexpr double kMeasureSize = 20;
double widthOf(const std::string& text) {
    using namespace platform::view;
    EnvironmentValues environment;
    environment.font = Font::system(kMeasureSize);
    environment.bold = true;
    return TextMeasure().fit(text, environment, {}).width;
}
// What measuring to scale may be short of, a size's own hinting included.
constexpr double kMeasureSlack = 1;
double lineHeightAt(double size) {
    static const double perPoint = [] {
        using namespace platform::view;
        EnvironmentValues environment;
        environment.font = Font::system(kMeasureSize);
        environment.bold = true;
        return TextMeasure().fit("A", environment, {}).height / kMeasureSize;
    }();
    return std::ceil(perPoint * size * 2) / 2;
}

// A label as it may break: its whole width, and the widths of the two lines of each break
// between its words.
struct LabelWidths {
    double whole = 0;
    std::vector<std::pair<double, double>> breaks;
};
LabelWidths labelWidths(const std::string& label) {
    LabelWidths widths{widthOf(label), {}};
    for (std::size_t at = label.find(' '); at != std::string::npos; at = label.find(' ', at + 1))
        widths.breaks.emplace_back(widthOf(label.substr(0, at)), widthOf(label.substr(at + 1)));
    return widths;
}

// How the rows are laid out on a dial: one size for the five times and one for the five
// labels; where the rows start and the room they have; the times' column, the gap after it and
// the labels' column; and each row's height, its label's lines or its time's line.
struct RowsPlan {
    double timeSize = 0, labelSize = 0;
    double start = 0, room = 0, timeColumn = 0, gap = 0, labelColumn = 0;
    std::array<double, kRows> heights{};
    double above = 0, below = 0;  // the heights of the bands above and below the horizon
    bool fits = true;
};

// The lines `label` takes in `room` at `size`, as the text breaks them (as many words on the
// first line as it holds): 1 or 2, or 0 where it takes more or a word does not fit.
int linesIn(const LabelWidths& label, double size, double room, double& widest) {
    const double k = size / kMeasureSize;
    if (label.whole * k + kMeasureSlack <= room) {
        widest = label.whole * k + kMeasureSlack;
        return 1;
    }
    for (auto it = label.breaks.rbegin(); it != label.breaks.rend(); ++it) {
        if (it->first * k + kMeasureSlack > room) continue;
        if (it->second * k + kMeasureSlack > room) return 0;
        widest = std::max(it->first, it->second) * k + kMeasureSlack;
        return 2;
    }
    return 0;
}

// The rows at the largest sizes that fit: the labels keep the size of their text style as long
// as each holds its row, a label wrapping onto a second line where its band has the height;
// the times give way first, down to the labels' size; past that both shrink together, down to
// the caption minimum. Between the sun's scale and the right scale, the first row above the
// horizon and the other four below it.
RowsPlan planRows(platform::view::Size dial, DynamicTypeSize size,
                  const std::array<std::string, kRows>& times, const std::array<std::string, kRows>& labels) {
    using platform::view::Font;
    const double unit = dial.width / kDialWidth, vertical = dial.height / kDialHeight;
    RowsPlan plan;
    plan.start = (kSunReach + kClearance) * unit;
    plan.room = std::max(0.0, (kRightScale - kClearance) * unit - plan.start);
    plan.gap = kTimeGap * unit;
    plan.above = std::max(0.0, (kHorizon - kMarkHalfHeight - kClearance - kScaleTop) * vertical);
    plan.below = std::max(0.0, (kScaleBottom - kHorizon - kMarkHalfHeight - kClearance) * vertical);
    double widestTime = 0;
    for (const std::string& time : times) widestTime = std::max(widestTime, widthOf(time));
    std::array<LabelWidths, kRows> widths;
    for (int i = 0; i < kRows; ++i) widths[std::size_t(i)] = labelWidths(labels[std::size_t(i)]);

    const double timeStyle = Font::pointSize(TextStyle::footnote, size);
    const double labelStyle = Font::pointSize(TextStyle::caption2, size);
    const double floor = std::min(labelStyle, instrument_tile::kCaptionMinimum);
    constexpr double kStep = 0.25;
    auto tryAt = [&](double labelSize, double timeSize, bool lastResort) {
        RowsPlan p = plan;
        p.labelSize = labelSize;
        p.timeSize = timeSize;
        p.timeColumn = widestTime * timeSize / kMeasureSize + kMeasureSlack;
        const double labelRoom = p.room - p.timeColumn - p.gap;
        double below = 0;
        for (int i = 0; i < kRows; ++i) {
            double widest = 0;
            int lines = linesIn(widths[std::size_t(i)], labelSize, labelRoom, widest);
            if (lines == 0) {
                if (!lastResort) return std::optional<RowsPlan>();
                lines = 2;
                widest = labelRoom;
                p.fits = false;
            }
            p.labelColumn = std::max(p.labelColumn, widest);
            p.heights[std::size_t(i)] = std::max(lines * lineHeightAt(labelSize), lineHeightAt(timeSize));
            if (i > 0) below += p.heights[std::size_t(i)];
        }
        const double gaps = (kRows - 2) * kRowGap * vertical;
        if (!lastResort && (p.heights[0] > p.above || below + gaps > p.below))
            return std::optional<RowsPlan>();
        return std::optional<RowsPlan>(p);
    };
    for (double label = labelStyle; label >= floor - 1e-9; label -= kStep)
        for (double time = std::max(timeStyle, label); time >= label - 1e-9; time -= kStep)
            if (auto fitted = tryAt(label, time, false)) return *fitted;
    return *tryAt(floor, floor, true);
}

// One row: the time flush against its label, both centred on the row's band.
view::View eventRow(const std::string& time, const std::string& label, const RowsPlan& plan, int row) {
    using namespace platform::view;
    View labelText =
        Text(label).font(Font::system(plan.labelSize)).bold().foregroundColor(Color::white()).lineLimit(2);
    // Only a text no table of ours holds ends here; it shrinks rather than being cut.
    if (!plan.fits) labelText = labelText.minimumScaleFactor(0.5);
    return HStack(alignment::center, plan.gap,
                  {Text(time)
                       .font(Font::system(plan.timeSize))
                       .bold()
                       .foregroundColor(Color::white())
                       .lineLimit(1)
                       .fixedSize()
                       .frame(plan.timeColumn, std::nullopt, alignment::trailing),
                   std::move(labelText).frame(plan.labelColumn, std::nullopt, alignment::leading)})
        .frame(std::nullopt, plan.heights[std::size_t(row)]);
}

// The rows on a dial of `dial` size: the first in its band above the horizon, the other four
// spread evenly over the band below it, the block of times and labels in the middle of its room.
view::View rowsOn(platform::view::Size dial, DynamicTypeSize size,
                  const std::array<std::string, kRows>& times, const std::array<std::string, kRows>& labels) {
    using namespace platform::view;
    const RowsPlan plan = planRows(dial, size, times, labels);
    const double vertical = dial.height / kDialHeight;
    const double spare = std::max(0.0, plan.room - plan.timeColumn - plan.gap - plan.labelColumn);
    double below = 0;
    std::vector<View> under;
    for (std::size_t i = 1; i < std::size_t(kRows); ++i) {
        below += plan.heights[i];
        under.push_back(eventRow(times[i], labels[i], plan, int(i)));
    }
    // The four rows below have the same room between two of them as above the first and below
    // the last: five gaps.
    const double spacing = std::max(0.0, (plan.below - below) / kRows);
    return VStack(alignment::leading, 0,
                  {eventRow(times[0], labels[0], plan, 0).frame(std::nullopt, plan.above), Spacer(),
                   VStack(alignment::leading, spacing, std::move(under)).frame(std::nullopt, plan.below)})
        .padding(Edge::top, kScaleTop * vertical)
        .padding(Edge::bottom, (kDialHeight - kScaleBottom) * vertical)
        .padding(Edge::leading, plan.start + spare / 2)
        .frame(dial.width, dial.height, alignment::leading);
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
    const std::array<std::string, kRows> events =
        evening ? std::array<std::string, kRows>{sunset_start, sunset, dusk, nautical_dusk, night}
                : std::array<std::string, kRows>{sunrise_end, sunrise, down, nautical_down, night_end};
    static constexpr std::array<const char*, kRows> kEveningKeys{
        "weather_components_instruments_twilight_sunset_start",
        "weather_components_instruments_twilight_sunset", "weather_components_instruments_twilight_dusk",
        "weather_components_instruments_twilight_nautical_dusk",
        "weather_components_instruments_twilight_night"};
    static constexpr std::array<const char*, kRows> kMorningKeys{
        "weather_components_instruments_twilight_sunrise_end",
        "weather_components_instruments_twilight_sunrise", "weather_components_instruments_twilight_down",
        "weather_components_instruments_twilight_nautical_down",
        "weather_components_instruments_twilight_night_end"};
    std::array<std::string, kRows> times, labels;
    for (std::size_t i = 0; i < std::size_t(kRows); ++i) {
        times[i] = clock_time::shown(events[i], twelve);
        labels[i] = localizedString((evening ? kEveningKeys : kMorningKeys)[i], "WeatherView");
    }
    const double offset = *state.appear ? *state.move : 0;
    auto appear = state.appear.binding();
    View sun = Image(evening ? "Twilight_sun_day" : "Twilight_sun_night")
                   .resizable()
                   .scaledToFit()
                   .accessibilityIdentifier("twilight_sun")
                   .offset(0, offset)
                   // Only the sun rides to its place; the rows take a new clock or language at once.
                   .animation(Animation::linear(1.0), offset)
                   .onAppear([appear] { appear = true; });
    // The rows lie behind the dial, between its two scales, clear of the sun riding the left one.
    // The dial does not grow with the text size: neither do its rows, past the default size.
    View rowsBetweenScales = GeometryReader([times, labels, rowsSize](const GeometryProxy& proxy) {
        return rowsOn(proxy.size, rowsSize, times, labels);
    });
    View dial = Image("Twilight").resizable().scaledToFit().accessibilityIdentifier("twilight_dial");
    return ZStack(alignment::center, {dial.background(rowsBetweenScales), std::move(sun)});
}

void InstrumentsTwilightView::updateTwilight(State& state) const {
    const int minute = clock_time::placeTime(platform::core::Date::now(), utc_offset).minuteOfDay();
    state.now = clock_time::text(minute, false);
    const twilight_phase::Phase phase = twilight_phase::phaseAt(events(), minute);
    state.now_between_solar_noon_nadir = phase.evening;
    state.move = phase.move;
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
