#pragma once

#include <memory>
#include <string>

#include "instruments/twilight/TwilightPhase.h"
#include "platform/core/Date.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The twilight card: the dial of the present half of the day (the morning's events, or the
// evening's after solar noon) with the sun moved to the phase under way, the phase's name and
// the place's present time in the user's clock. It works them out each time it comes on screen
// and when the app returns to the foreground; a tap opens the twilight page. Card kind
// `CardKind::twilight` of the dashboard.
struct InstrumentsTwilightView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    // The place's sun events of its present day, "HH:mm", "-1" for none.
    std::string sunrise, sunset, sunset_start, dusk, nautical_dusk, night, sunrise_end, down, nautical_down,
        night_end, solar_noon, nadir;
    double utc_offset = 0;
    std::string localtime, timezone_id, lat, lon;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<bool> is12h{this, false};
        platform::view::State<bool> appear{this, false};
        platform::view::State<double> move{this, 0};
        platform::view::State<std::string> now{this, "00:00"};
        platform::view::State<std::string> twilight_description{this, ""};
        platform::view::State<bool> now_between_solar_noon_nadir{this, false};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The phase at the place's present time: the half, the sun's offset (sliding there in a
    // second) and the description.
    void updateTwilight(State& state) const;
    // The app returns to the foreground: a line on the console, then the phase again.
    void onEnterForeground(State& state) const;

    twilight_phase::Events events() const;

    friend bool operator==(const InstrumentsTwilightView&, const InstrumentsTwilightView&) = default;

  private:
    // The dial of one half of the day, its rows at `rowsSize`.
    platform::view::View panel(const State& state, bool evening,
                               platform::view::DynamicTypeSize rowsSize) const;
    std::string readingInputs() const;
};
