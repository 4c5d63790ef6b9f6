#pragma once

#include "instruments/pluviometer/PluviometerTile.h"
#include "platform/view/Views.h"

// The pluviometer's dashboard tile in the standard drawing: the place's current precipitation
// as water with a moving wave in a white-ringed vessel, at its share of a scale chosen from the
// amount, with the amount in the user's unit beneath. A tap opens the detail page.
struct InstrumentsPluviometerView : pluviometer_tile::Inputs {
    using State = pluviometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsPluviometerView&, const InstrumentsPluviometerView&) = default;
};
