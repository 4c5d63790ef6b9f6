#pragma once

#include "instruments/anemometer/AnemometerTile.h"
#include "instruments/anemometer/BrisalTile.h"
#include "platform/view/Views.h"

// The anemometer's dashboard tile in the Brisal edition (`CardKind::anemometerEdition`): a turbine
// turning with the wind's speed over the scale of the user's unit, three rings and the downwind
// arrow, on a dark card, with the speed and the compass point beneath. A tap opens the same detail
// page as the standard tile.
struct InstrumentsAnemometerBrisalView : anemometer_tile::Inputs {
    using State = brisal_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsAnemometerBrisalView&,
                           const InstrumentsAnemometerBrisalView&) = default;
};
