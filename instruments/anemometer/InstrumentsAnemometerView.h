#pragma once

#include "instruments/anemometer/AnemometerTile.h"
#include "platform/view/Views.h"

// The anemometer's dashboard tile in the standard drawing: a needle on the scale of the user's
// wind unit over a compass ring, an arrow pointing where the wind blows to, the speed in that
// unit and the compass point the place reports. A tap opens the detail page.
struct InstrumentsAnemometerView : anemometer_tile::Inputs {
    using State = anemometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsAnemometerView&, const InstrumentsAnemometerView&) = default;
};
