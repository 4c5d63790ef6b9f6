#pragma once

#include "instruments/uvmeter/UvMeterTile.h"
#include "platform/view/Views.h"

// The UV meter's dashboard tile in the Tessor edition (`CardKind::uvMeterEdition`): the same index
// on the edition's four layers of artwork, its needle on the edition's own marks, the edition's
// band texts and no band colour. A tap opens the same detail page as the standard tile.
struct InstrumentsUvMeterTessorView : uv_meter_tile::Inputs {
    using State = uv_meter_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsUvMeterTessorView&,
                           const InstrumentsUvMeterTessorView&) = default;
};
