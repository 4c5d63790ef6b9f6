#pragma once

#include "instruments/hygrometer/HygrometerTile.h"
#include "platform/view/Views.h"

// The hygrometer's dashboard tile in the Odrin edition (`CardKind::hygrometerEdition`): the same
// reading on the edition's four layers of artwork, the third from the back turning one degree a
// percent, with black texts. A tap opens the same detail page as the standard tile.
struct InstrumentsHygrometerOdrinView : hygrometer_tile::Inputs {
    using State = hygrometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsHygrometerOdrinView&,
                           const InstrumentsHygrometerOdrinView&) = default;
};
