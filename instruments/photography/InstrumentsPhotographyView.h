#pragma once

#include <memory>
#include <string>

#include "instruments/photography/GoldenHour.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// The photography card: where the place's day stands with respect to the blue and the golden
// hour, the window under way with the minutes left or a countdown to the next one, and the two
// windows of the half of the day with their times and lengths. It works them out each time it
// comes on screen and when the app returns to the foreground; a tap opens its page. Card kind
// `CardKind::photography` of the dashboard; `utc_offset` is the offset's text.
struct InstrumentsPhotographyView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string golden_hour, golden_hour_end, sunrise, sunset, down, dusk, solar_noon, nadir, utc_offset,
        localtime, timezone_id;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<bool> is12h{this, false};
        platform::view::State<std::string> now{this, "00:00"};
        platform::view::State<golden_hour::Texts> texts{this, {}};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The windows and the phase at the place's present time.
    void updateGoldenHour(State& state) const;
    // The app returns to the foreground: a line on the console, then the windows again.
    void onEnterForeground(State& state) const;

    golden_hour::Events events() const;

    friend bool operator==(const InstrumentsPhotographyView&, const InstrumentsPhotographyView&) = default;

  private:
    std::string readingInputs() const;
};
