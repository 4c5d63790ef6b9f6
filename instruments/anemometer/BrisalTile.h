#pragma once

#include <memory>
#include <optional>
#include <string>

#include "instruments/anemometer/AnemometerTile.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "units/UserUnitsViewModel.h"

// What the Brisal edition's two tiles share: the dashboard tile and its sample on the detail
// page. The edition has no speed needle: a turbine turns once every 30 / (km/h) seconds, once
// every 1/11 second above 110 km/h, over the scale of the user's unit, three rings and the
// downwind arrow.
namespace brisal_tile {

// The edition's dark card.
inline constexpr std::uint32_t kCardColour = 0x333333;
inline constexpr double kFastestKmh = 110;

// What the edition shows of a speed in the user's unit.
struct Reading {
    std::string imageText;  // the scale; empty for an option that is no wind unit
    std::string windText;   // "13", "6.2"; "-" without a speed; empty without a unit
    std::string unitText;
    // One turn of the turbine in seconds; none at rest: no speed, a speed of 0 or less, no
    // unit, or no finite period.
    std::optional<double> period;

    static Reading of(const UnitRows& rows, const std::string& current);
};

struct State : platform::view::ViewState {
    platform::view::State<std::shared_ptr<LayoutSettings>> layout{this, std::make_shared<LayoutSettings>()};
    platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
    platform::view::State<double> current_angle{this, 0};  // the turbine: 0 at rest, 360 turning
    platform::view::State<double> velocity{this, 0};       // the period it turns with; 0 at rest
    platform::view::State<double> degree_angle{this, 0};
    platform::view::State<std::string> imageText{this, "Anemometer_kmh"};
    platform::view::State<std::string> windText{this, ""};
    platform::view::State<std::string> unitText{this, ""};
};

// Each appearance: a new `LayoutSettings`, the arrow (turning over 1 second), then the unit
// load with `updateWindText`.
void updateAngles(State& state, platform::view::WeakState<State> weak, const anemometer_tile::Inputs& inputs);
// The texts, the scale and the turbine: at rest it stops at once; turning, it repeats one
// linear turn per period, started again from 0 when the period changes.
void updateWindText(State& state, platform::view::WeakState<State> weak, const UnitRows& rows,
                    const std::string& current);

// The tile; `onDashboard` gives it the green dot and the link to the detail page.
platform::view::View tile(State& state, platform::view::WeakState<State> weak,
                          const anemometer_tile::Inputs& inputs, bool onDashboard);

}  // namespace brisal_tile
