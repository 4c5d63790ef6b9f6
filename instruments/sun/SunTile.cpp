#include "instruments/sun/SunTile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/sun/InstrumentsSunDetailView.h"
#include "instruments/sun/SunPosition.h"
#include "platform/view/TextCapitals.h"
#include "platform/view/TextMeasure.h"
#include "ui/AppColor.h"
#include "units/UnitCategory.h"

namespace view = platform::view;

namespace sun_tile {

namespace {

const sun_position::Pictures kStandard{"Sun_day", "Sun_night", ""};
const sun_position::Pictures kSabrel{"instruments_sun_sabrel_sun_day", "instruments_sun_sabrel_sun_night",
                                     "instruments_sun_sabrel_axis"};

// Where the turning sun paints, in its picture's units: its centre keeps `radius` from the
// centre of turn over the upper half, and its disc and rays reach `reach` around it (the ray
// that points at the centre of turn with its round end). Below the horizon it reaches only at
// the two ends of its arc.
struct SunArc {
    double pictureWidth, pictureHeight, radius, reach;
};
constexpr SunArc kStandardArc{200, 200, 80, 20.2};
constexpr SunArc kSabrelArc{190, 320, 76, 18};

// The widest a time centred under the centre of turn may be, its capitals from `top` down (from
// the centre of turn, downward positive), for the sun of `arc` drawn at `scale` points a unit to
// pass it at every angle.
double roomOnArc(const SunArc& arc, double scale, double top) {
    const double radius = arc.radius * scale, reach = arc.reach * scale;
    if (top >= reach) return std::numeric_limits<double>::infinity();
    // Below the horizon: clear of the sun at either end of its arc.
    if (top >= 0) return 2 * (radius - std::sqrt(reach * reach - top * top));
    // Above it: inside the inner edge of the sun's path.
    const double inner = radius - reach;
    return -top >= inner ? 0 : 2 * std::sqrt(inner * inner - top * top);
}

// The times' column: the sunrise, an empty line, the sunset (`texts`, as `sunrise` and `sunset`
// show them), each time in `font`, bold, centred on the sun's centre of turn in a picture of
// `picture` size drawn for `arc`. `wrapped` puts each time in a stack of its own (the standard
// drawing). The times shrink into the room the sun's arc leaves them, on one line, down to the
// tiles' least scale; the column keeps its height.
platform::view::View timesOnArc(const SunArc& arc, platform::view::Size picture,
                                const std::array<std::string, 2>& texts, platform::view::View sunrise,
                                platform::view::View sunset, const platform::view::Font& font, bool wrapped,
                                platform::view::DynamicTypeSize size) {
    using namespace platform::view;
    EnvironmentValues time, empty;
    time.font = font;
    time.bold = true;
    time.dynamicTypeSize = empty.dynamicTypeSize =
        std::clamp(size, DynamicTypeSize::xSmall, DynamicTypeSize::xxxLarge);
    const double line = TextMeasure().fit("00:00", time, {}).height;
    const double emptyLine = TextMeasure().fit("", empty, {}).height;
    // The spacing above a text counts the room over its capitals; above a stack it is whole.
    auto spacingAbove = [](const EnvironmentValues& text) {
        return std::max(0.0, kDefaultSpacing - roomAboveCapitals(text));
    };
    const double column =
        2 * line + emptyLine + spacingAbove(empty) + (wrapped ? kDefaultSpacing : spacingAbove(time));
    const double scale = std::min(picture.width / arc.pictureWidth, picture.height / arc.pictureHeight);
    const double capitals = roomAboveCapitals(time);
    // At the largest text steps the column reaches so high that the arc leaves almost nothing:
    // a time then keeps at least the room it takes at its least scale, rather than being cut (on
    // the 12-hour clock with its day period).
    double widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, TextMeasure().fit(text, time, {}).width);
    const double least = widest * instrument_tile::kTextMinimumScale;
    const double room = std::max(least, std::min(roomOnArc(arc, scale, -column / 2 + capitals),
                                                 roomOnArc(arc, scale, column / 2 - line + capitals)));
    auto fitted = [wrapped](View text) {
        text = text.lineLimit(1).minimumScaleFactor(instrument_tile::kTextMinimumScale);
        return wrapped ? VStack({std::move(text)}) : text;
    };
    return VStack(alignment::center, std::nullopt,
                  {fitted(std::move(sunrise)), Text(""), fitted(std::move(sunset))})
        .frame({.maxWidth = room});
}

constexpr std::uint32_t kSabrelDark = 0x5F534B;
constexpr std::uint32_t kSabrelLight = 0xFCFBE0;

}  // namespace

Inputs SampleInputs::inputs() const {
    return {isWeatherLoaded, 0,         0,           0,   image, name, sunrise, sunset, "", "",
            utc_offset,      localtime, timezone_id, lat, lon};
}

void sunPosition(State& state, const Inputs& inputs, bool edition) {
    state.layout = std::make_shared<LayoutSettings>();
    state.userUnitsViewModel->loadTimeUnit([&state](const UnitRows& rows) {
        // A load that names no time unit keeps the clock in effect.
        if (const auto option = chosenUnitOption(UnitCategory::time, rows))
            state.is12h = *option == UnitOption::hours12;
    });
    if (const auto minutes = sun_position::localMinutes(inputs.localtime))
        state.now = sun_position::eventTimeText(inputs.localtime.substr(11), false);
    const auto& pictures = edition ? kSabrel : kStandard;
    const auto position = sun_position::sunPosition(inputs.sunrise, inputs.sunset, inputs.localtime, pictures,
                                                    {*state.sun_image, *state.sun_axis, *state.angle});
    if (!position) {
        // No day to place the sun in: hidden, at rest.
        state.sun_image = kTransparent;
        state.sun_axis = kTransparent;
        state.angle = 0;
        return;
    }
    state.sun_image = position->sun_image;
    if (edition) state.sun_axis = position->sun_axis;
    view::withAnimation(view::Animation::linear(1), [&] { state.angle = position->angle; });
}

namespace {

view::View standardLabel(const State& state, const Inputs& inputs, const Drawing& drawing,
                         const TileFonts& fonts, std::string clock) {
    using namespace platform::view;
    const Angle angle = Angle::degrees(*state.angle);
    instrument_tile::Header header{"components_components_sun", "components_sun"};
    header.dot = drawing.onDashboard;
    const bool is12h = *state.is12h;
    const std::array<std::string, 2> texts{sun_position::eventTimeText(inputs.sunrise, is12h),
                                           sun_position::eventTimeText(inputs.sunset, is12h)};
    auto time = [&](const std::string& text, const Color& colour) {
        return Text(text)
            .font(fonts.font(TextStyle::footnote))
            .bold()
            .foregroundColor(colour)
            .fixedSize(false, true);
    };
    // The times behind the dial, centred on it, in the room the sun's arc leaves them.
    View times = GeometryReader(
        [texts, sunrise = time(texts[0], Color::white()),
         sunset = time(texts[1], drawing.onDashboard ? Color::gray() : Color::white()),
         font = fonts.font(TextStyle::footnote), size = drawing.typeSize](const GeometryProxy& proxy) {
            return timesOnArc(kStandardArc, proxy.size, texts, sunrise, sunset, font, true, size)
                .frame(proxy.size.width, proxy.size.height);
        });
    View dial =
        ZStack(alignment::center, {Image("Sun")
                                       .resizable()
                                       .scaledToFit()
                                       .accessibilityIdentifier("sun_dial")
                                       .background(std::move(times)),
                                   Image(*state.sun_image).resizable().scaledToFit().rotationEffect(angle)});
    View footer = VStack(alignment::center, std::nullopt,
                         {HStack({Text(std::move(clock))
                                      .font(fonts.font(TextStyle::title3))
                                      .bold()
                                      .foregroundColor(Color::white())}),
                          Text(" "),
                          HStack({Text(std::string(" "))
                                      .font(fonts.font(TextStyle::footnote))
                                      .bold()
                                      .fixedSize(false, true)})})
                      .padding();
    return ZStack({VStack(
        alignment::center, std::nullopt,
        {instrument_tile::header(header, fonts), Spacer(), std::move(dial), Spacer(), std::move(footer)})});
}

view::View sabrelLabel(const State& state, const Inputs& inputs, const Drawing& drawing,
                       const TileFonts& fonts, std::string clock) {
    using namespace platform::view;
    instrument_tile::Header header{"components_components_sun", "components_sun"};
    header.dot = drawing.onDashboard;
    header.invertIcon = false;
    header.textColor = Color::black();
    const bool is12h = *state.is12h;
    const std::array<std::string, 2> texts{sun_position::eventTimeText(inputs.sunrise, is12h),
                                           sun_position::eventTimeText(inputs.sunset, is12h)};
    auto time = [&](const std::string& text, std::uint32_t colour) {
        return Text(text)
            .font(Font::body())
            .bold()
            .foregroundColor(AppColor::hex(colour, 1))
            .fixedSize(false, true);
    };
    // The times in the middle of the tile, the sun's centre of turn, in the room its arc
    // leaves them.
    View times =
        GeometryReader([texts, sunrise = time(texts[0], kSabrelDark), sunset = time(texts[1], kSabrelLight),
                        size = drawing.typeSize](const GeometryProxy& proxy) {
            return timesOnArc(kSabrelArc, proxy.size, texts, sunrise, sunset, Font::body(), false, size)
                .frame(proxy.size.width, proxy.size.height);
        });
    View frame = VStack(alignment::center, std::nullopt,
                        {instrument_tile::header(header, fonts), Spacer(),
                         HStack({Text(std::move(clock))
                                     .font(Font::title3())
                                     .bold()
                                     .foregroundColor(AppColor::hex(kSabrelLight, 1))})
                             .padding()});
    return ZStack(alignment::center, {std::move(times), std::move(frame)});
}

}  // namespace

view::View tile(State& state, const Inputs& inputs, const Drawing& drawing) {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    std::string clock =
        drawing.onDashboard
            ? sun_position::localTimeText(platform::core::Date::now(), inputs.utc_offset, *state.is12h)
            : sun_position::sampleLocalTimeText(inputs.localtime, inputs.utc_offset, *state.is12h);
    View background = instrument_tile::cardBackground();
    View label = Text("");
    if (drawing.edition) {
        background = ZStack(
            alignment::center,
            {Image("instruments_sun_sabrel_background").resizable().cornerRadius(12),
             Image(*state.sun_image).resizable().scaledToFit().rotationEffect(Angle::degrees(*state.angle)),
             Image(*state.sun_axis).resizable().scaledToFit()});
        label = sabrelLabel(state, inputs, drawing, fonts, std::move(clock));
    } else {
        label = standardLabel(state, inputs, drawing, fonts, std::move(clock));
    }
    std::optional<View> destination;
    if (drawing.onDashboard)
        destination = instrument_tile::detailDestination(InstrumentsSunDetailView{inputs}, "components_sun");
    const bool edition = drawing.edition;
    return instrument_tile::tile(
        std::move(background), std::move(label), std::move(destination), inputs.isWeatherLoaded,
        inputs.sunrise + "|" + inputs.sunset + "|" + inputs.localtime,
        [&state, inputs, edition] { sunPosition(state, inputs, edition); }, state.userUnitsViewModel.get());
}

}  // namespace sun_tile
