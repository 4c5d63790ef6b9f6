#pragma once

#include <memory>
#include <string>

#include "platform/view/Views.h"
#include "state/LayoutSettings.h"

// The moon card: the moon's phase drawn as a disc, the phase's name and the lit share of the
// disc, worked out each time it comes on screen; a tap opens the moon page. Card kind
// `CardKind::moon` of the dashboard.
struct InstrumentsMoonView {
    bool isWeatherLoaded = false;
    std::string image, name;  // kept, not drawn
    std::string localtime;
    double utc_offset = 0;
    std::string moon_fraction;  // percent, as text; "-1" for no data
    std::string moon_phase;     // 0 to 1, as text
    std::string moon_distance, moon_rise, moon_set, is_day, lat, lon;

    static constexpr double kDiscSide = 100;

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::State<std::string> moon_description{this, ""};
        platform::view::State<std::string> moon_illumination{this, ""};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // New text-size settings, the illumination and the phase's name.
    void updateMoon(State& state) const;

    friend bool operator==(const InstrumentsMoonView&, const InstrumentsMoonView&) = default;

  private:
    std::string readingInputs() const { return moon_fraction + '\n' + moon_phase; }
};
