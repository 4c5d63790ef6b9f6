#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "instruments/compass/CompassSources.h"
#include "platform/core/MainQueue.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The compass card. For the device's own place it shows the compass point faced, a ring of
// marks turned by the heading with the heading in whole degrees (following the heading while
// the card is shown in the window), and the device's position, read again every second while
// the card is on screen; for a saved place only the place's
// coordinates. A tap opens the compass page. Card kind `CardKind::compass`.
struct InstrumentsCompassView {
    bool isWeatherLoaded = false;
    std::int64_t id = 0, id_location = 0, is_location_current = 0, id_skin = 0;  // kept
    std::string image, name, is_day;                                             // kept
    double utc_offset = 0;                                                       // kept
    std::string lat, lon;

    static constexpr double kDirectionSide = 150;
    // How far across the ring's marks reach, their degree numbers outermost, at full size: the
    // face draws the ring scaled down to the room it has when that is less.
    static constexpr double kRingSide = 160;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<std::string> latitudeValue{this, " "};
        platform::view::State<std::string> longitudeValue{this, " "};
        // The device's position and heading, for a card of the device's own place only.
        std::shared_ptr<CompassSources> sources;
        // The heading the dial shows: the source's, taken as it changes while the card is
        // shown in the window.
        platform::view::State<double> degrees{this, 0};
        platform::view::State<std::string> point{this, " "};
        // The refresh of the position texts while the card is on screen.
        std::unique_ptr<platform::core::Timer> refresh;

        explicit State(const InstrumentsCompassView& card) {
            if (card.is_location_current != 1) return;
            sources = CompassSources::shared();
            degrees.set(sources->heading.degrees());
            point.set(sources->heading.orientation());
        }
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The card comes on screen: new text-size settings, then the device's position read every
    // second from now, or the saved place's coordinates once.
    void onCardAppear(State& state) const;
    void onCardDisappear(State& state) const;

    friend bool operator==(const InstrumentsCompassView&, const InstrumentsCompassView&) = default;

  private:
    platform::view::View dial(const State& state, const platform::view::EnvironmentValues& environment) const;
};
