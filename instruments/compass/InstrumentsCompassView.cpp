#include "instruments/compass/InstrumentsCompassView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "instruments/compass/CompassDial.h"
#include "instruments/compass/InstrumentsCompassDetailView.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/kit/TileFonts.h"
#include "platform/sensors/Device.h"
#include "platform/view/GeometryReader.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "ui/CompassMarkerView.h"
#include "ui/Marker.h"

namespace view = platform::view;

namespace {

// One face of the dial: the ring, the heading in whole degrees, the direction drawing above.
view::View dialFace(double degrees, std::optional<int> offset) {
    using namespace platform::view;
    std::optional<std::int64_t> number;
    if (offset) number = compass_dial::headingNumber(degrees, *offset);
    // A face that cannot form its number stands still, and so does a heading that is no number.
    const bool turns = bool(number);
    const double resting = std::isfinite(degrees) ? degrees : 0;
    const double turn = turns ? degrees + *offset : resting;
    View ring = ForEach(Marker::markers(), [&](const Marker& marker) {
        View mark = CompassMarkerView{marker, turn};
        return turns ? mark.rotationEffect(Angle::degrees(turn)) : mark;
    });
    const std::string heading =
        number ? formatText(localizedString("%lld°", "WeatherView"), {*number}) : std::string();
    return ZStack(alignment::center,
                  {ZStack(alignment::center, {std::move(ring)}).accessibilityIdentifier("compass_ring"),
                   Text(heading)
                       .font(Font::system(15))
                       .bold()
                       .foregroundColor(Color::red())
                       .accessibilityIdentifier("compass_heading"),
                   Image("Compass_direction")
                       .resizable()
                       .frame(InstrumentsCompassView::kDirectionSide, InstrumentsCompassView::kDirectionSide)
                       .opacity(0.5)});
}

}  // namespace

view::View InstrumentsCompassView::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const TileFonts fonts = TileFonts::of(**state.layout);
    View middle = EmptyView();
    if (is_location_current == 1 && state.sources) {
        // Close together, so that the ring and both positions fit the card at the usual text size.
        middle = VStack(alignment::center, 2, {dial(state, context.environment())});
    } else if (is_location_current == 0) {
        auto coordinate = [](const std::string& text) {
            return Text(text)
                .font(Font::title3())
                .fontWeight(FontWeight::bold)
                .foregroundColor(Color::white());
        };
        middle =
            ZStack({VStack(alignment::center, std::nullopt,
                           {coordinate(*state.latitudeValue), Text(""), coordinate(*state.longitudeValue)})});
    }
    View label = ZStack(
        {VStack(alignment::center, std::nullopt,
                {instrument_tile::header({"components_components_compass", "components_compass"}, fonts),
                 Spacer(), std::move(middle), Spacer(), Text("")})});
    const auto card = *this;
    View tile = instrument_tile::tile(
                    instrument_tile::cardBackground(), std::move(label),
                    instrument_tile::detailDestination(InstrumentsCompassDetailView{}, "components_compass"),
                    isWeatherLoaded, lat + '\n' + lon, [card, &state] { card.onCardAppear(state); })
                    .onDisappear([card, &state] { card.onCardDisappear(state); });
    if (!state.sources) return tile;
    // Out of sight the dial stands still: a turn of the heading then draws nothing.
    auto& heading = state.sources->heading;
    return tile.onReceiveWhileShown(std::shared_ptr<platform::observe::ObjectWillChangePublisher>(
                                        state.sources, &heading.objectWillChange),
                                    [&state, &heading](const platform::observe::Void&) {
                                        state.degrees = heading.degrees();
                                        state.point = heading.orientation();
                                    });
}

view::View InstrumentsCompassView::dial(const State& state,
                                        const view::EnvironmentValues& environment) const {
    using namespace platform::view;
    const double degrees = *state.degrees;
    const std::string& point = *state.point;
    std::vector<View> parts{
        Text(point)
            .font(Font::system(15))
            .bold()
            .foregroundColor(point == "N" ? Color::red() : Color::blue()),
        Capsule(RoundedCornerStyle::continuous).fill(Color::red()).frame(5, 15),
    };
    if (const auto face = compass_dial::face(environment.horizontalSizeClass, environment.verticalSizeClass,
                                             platform::sensors::Device::orientation())) {
        // The face takes the room the card leaves it, up to its own size, and draws the whole
        // ring scaled into it: the marks stay inside the card, clear of the positions.
        const std::optional<int> offset = face->offset;
        parts.push_back(GeometryReader([degrees, offset](const GeometryProxy& room) {
                            const double side = std::min(room.size.width, room.size.height);
                            return ZStack(alignment::center, {dialFace(degrees, offset)})
                                .frame(kRingSide, kRingSide)
                                .scaleEffect(std::clamp(side / kRingSide, 0.0, 1.0))
                                .frame(room.size.width, room.size.height);
                        }).frame({.maxWidth = kRingSide, .maxHeight = kRingSide}));
    }
    auto position = [](const std::string& text) {
        return Text(text).font(Font::system(13)).bold().foregroundColor(Color::white());
    };
    parts.push_back(position(*state.latitudeValue));
    parts.push_back(position(*state.longitudeValue));
    return Group(std::move(parts));
}

void InstrumentsCompassView::onCardAppear(State& state) const {
    state.layout = std::make_shared<LayoutSettings>();
    if (is_location_current == 1) {
        // One refresh while the card is on screen, however often it comes back.
        if (state.refresh || !state.sources) return;
        state.refresh = platform::core::MainQueue::main().scheduleRepeating(1.0, [&state] {
            state.latitudeValue = compass_dial::latitudeText(state.sources->currentLat);
            state.longitudeValue = compass_dial::longitudeText(state.sources->currentLon);
        });
    } else if (is_location_current == 0) {
        state.latitudeValue = compass_dial::latitudeText(lat);
        state.longitudeValue = compass_dial::longitudeText(lon);
    }
}

void InstrumentsCompassView::onCardDisappear(State& state) const {
    if (state.refresh) state.refresh->invalidate();
    state.refresh.reset();
}
