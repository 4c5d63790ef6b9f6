#pragma once

#include "instruments/sun/SunTile.h"
#include "platform/view/Views.h"

// The sun's dashboard tile in the standard drawing (`CardKind::standardSkin`): the sun on a
// half-circle dial, turned to how far the place's day or night has gone at its local time, the
// sunrise and sunset inside the dial and the place's clock time below, on the dark card. A tap
// opens the detail page.
struct InstrumentsSunView : sun_tile::Inputs {
    using State = sun_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsSunView&, const InstrumentsSunView&) = default;
};
