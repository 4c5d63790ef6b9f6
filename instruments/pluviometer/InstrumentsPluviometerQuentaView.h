#pragma once

#include "instruments/pluviometer/PluviometerTile.h"
#include "platform/view/Views.h"

// The pluviometer's dashboard tile in the Quenta edition (`CardKind::pluviometerEdition`): the same
// reading on a sage card, the water in a sphere, the marks and texts in brown. A tap opens the same
// detail page as the standard tile.
struct InstrumentsPluviometerQuentaView : pluviometer_tile::Inputs {
    using State = pluviometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsPluviometerQuentaView&,
                           const InstrumentsPluviometerQuentaView&) = default;
};
