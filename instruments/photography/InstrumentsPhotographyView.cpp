#include "instruments/photography/InstrumentsPhotographyView.h"

#include <utility>

#include "instruments/kit/ClockTime.h"
#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/photography/InstrumentsPhotographyDetailView.h"
#include "platform/core/Console.h"
#include "platform/core/Date.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/TextMeasure.h"

namespace view = platform::view;
using platform::core::NotificationCenter;

namespace {

// A window's marker: the card's icon in a circle of the window's colour.
view::View marker(const view::Color& colour) {
    using namespace platform::view;
    return ZStack(alignment::center,
                  {Circle().fill(colour).frame(28, 28), Image("components_components_photography")
                                                            .resizable()
                                                            .frame(20, 20)
                                                            .clipShape(Circle())
                                                            .colorInvert()});
}

// The height of one line in `style` at the smallest text size, bold as the card's texts are.
double lineAtSmallestSize(view::TextStyle style) {
    using namespace platform::view;
    EnvironmentValues environment;
    environment.font = Font::system(Font::pointSize(style, DynamicTypeSize::xSmall));
    environment.bold = true;
    return TextMeasure().fit("A", environment, {}).height;
}

// The least height of the lower block's parts: the morning's or evening's name, and a window's
// times over its length with the stack's spacing between them, each as at the smallest text
// size. Where the card is short of room at a larger size, the phase above gives way (its name
// shrinks, onto one line where two no longer fit) before the windows' lines become smaller than
// they are there.
const view::FlexibleFrame& leastLabel() {
    static const view::FlexibleFrame frame{.minHeight = lineAtSmallestSize(view::TextStyle::subheadline)};
    return frame;
}
const view::FlexibleFrame& leastWindow() {
    static const view::FlexibleFrame frame{.minHeight = 2 * lineAtSmallestSize(view::TextStyle::footnote) +
                                                        view::kDefaultSpacing};
    return frame;
}

}  // namespace

view::View InstrumentsPhotographyView::body(State& state, view::Context&) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    const golden_hour::Texts& t = *state.texts;
    auto line = [&](const std::string& text, TextStyle style, const Color& colour) {
        return instrument_tile::textLine(text, style, fonts, colour);
    };
    const Color white = Color::white();
    const Color rowA = t.invert_image ? Color::blue() : Color::orange();
    const Color rowB = t.invert_image ? Color::orange() : Color::blue();
    auto window = [&](const Color& colour, const std::string& times, const std::string& length) {
        return HStack(alignment::center, 3,
                      {marker(colour), VStack(alignment::center, std::nullopt,
                                              {line(times, TextStyle::footnote, colour),
                                               line(length, TextStyle::footnote, colour)})
                                           .frame(leastWindow())});
    };
    View phase =
        VStack(alignment::center, std::nullopt,
               {line(t.primary_1, TextStyle::subheadline, white), line(t.primary_2, TextStyle::title2, white),
                line(t.primary_3, TextStyle::subheadline, white)});
    View windows =
        VStack(alignment::center, std::nullopt,
               {line(t.secondary_0, TextStyle::subheadline, white).frame(leastLabel()),
                window(rowA, t.secondary_1, t.secondary_2), window(rowB, t.secondary_3, t.secondary_4)})
            // Half the usual margin above and below, so that both windows fit the card.
            .padding(EdgeInsets{8, 16, 8, 16});
    View label = ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header({"components_components_photography", "components_photography"}, fonts),
         // Spacers that give way entirely, so that the largest text step still fits the card.
         Spacer(0), std::move(phase), Spacer(0), std::move(windows)})});
    const auto card = *this;
    return instrument_tile::tile(
               instrument_tile::cardBackground(), std::move(label),
               instrument_tile::detailDestination(InstrumentsPhotographyDetailView{},
                                                  "components_photography"),
               isWeatherLoaded, readingInputs(),
               [card, &state] {
                   state.layout = std::make_shared<LayoutSettings>();
                   state.userUnitsViewModel->loadTimeUnit(
                       [&](const UnitRows& rows) { state.is12h = clock_time::is12h(rows, *state.is12h); });
                   card.updateGoldenHour(state);
               },
               state.userUnitsViewModel.get())
        .onReceive(NotificationCenter::defaultCenter().publisher(NotificationCenter::willEnterForeground),
                   [card, &state](const platform::core::Notification&) { card.onEnterForeground(state); });
}

void InstrumentsPhotographyView::updateGoldenHour(State& state) const {
    // An offset that is no number counts as none.
    const double offset = instrument_reading::number(utc_offset).value_or(0);
    const int minute = clock_time::placeTime(platform::core::Date::now(), offset).minuteOfDay();
    state.now = clock_time::text(minute, false);
    state.texts = golden_hour::compute(events(), minute, *state.is12h);
}

void InstrumentsPhotographyView::onEnterForeground(State& state) const {
    platform::core::Console::print("Moving back to the foreground!");
    updateGoldenHour(state);
}

golden_hour::Events InstrumentsPhotographyView::events() const {
    return golden_hour::Events::of(down, sunrise, golden_hour_end, solar_noon, golden_hour, sunset, dusk);
}

std::string InstrumentsPhotographyView::readingInputs() const {
    return down + sunrise + golden_hour_end + solar_noon + golden_hour + sunset + dusk + '\n' + utc_offset;
}
