#pragma once

#include "instruments/sun/SunTile.h"
#include "platform/view/Views.h"

// The sun's dashboard tile in the Sabrel edition (`CardKind::sunEdition`): the same sun on the
// edition's cream and umber layers, its axis drawn over it, with the times in the edition's
// colours. A tap opens the same detail page as the standard tile.
struct InstrumentsSunSabrelView : sun_tile::Inputs {
    using State = sun_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsSunSabrelView&, const InstrumentsSunSabrelView&) = default;
};
