#include "instruments/sun/SunTile.h"

#include <optional>
#include <utility>

#include "instruments/kit/InstrumentReading.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "instruments/sun/InstrumentsSunDetailView.h"
#include "instruments/sun/SunPosition.h"
#include "ui/AppColor.h"
#include "units/UnitCategory.h"

namespace view = platform::view;

namespace sun_tile {

namespace {

const sun_position::Pictures kStandard{"Sun_day", "Sun_night", ""};
const sun_position::Pictures kSabrel{"instruments_sun_sabrel_sun_day", "instruments_sun_sabrel_sun_night",
                                     "instruments_sun_sabrel_axis"};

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
    View times = VStack(alignment::center, std::nullopt,
                        {VStack({Text(sun_position::eventTimeText(inputs.sunrise, is12h))
                                     .font(fonts.font(TextStyle::footnote))
                                     .bold()
                                     .foregroundColor(Color::white())
                                     .fixedSize(false, true)}),
                         Text(""),
                         VStack({Text(sun_position::eventTimeText(inputs.sunset, is12h))
                                     .font(fonts.font(TextStyle::footnote))
                                     .bold()
                                     .foregroundColor(drawing.onDashboard ? Color::gray() : Color::white())
                                     .fixedSize(false, true)})});
    View dial =
        ZStack(alignment::center,
               {std::move(times), Image("Sun").resizable().scaledToFit().accessibilityIdentifier("sun_dial"),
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
    View times = VStack(alignment::center, std::nullopt,
                        {Text(sun_position::eventTimeText(inputs.sunrise, is12h))
                             .font(Font::body())
                             .bold()
                             .foregroundColor(AppColor::hex(kSabrelDark, 1))
                             .fixedSize(false, true),
                         Text(""),
                         Text(sun_position::eventTimeText(inputs.sunset, is12h))
                             .font(Font::body())
                             .bold()
                             .foregroundColor(AppColor::hex(kSabrelLight, 1))
                             .fixedSize(false, true)});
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
