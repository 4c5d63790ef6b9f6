#pragma once

#include "instruments/uvmeter/UvMeterTile.h"
#include "platform/view/Views.h"

// The UV meter's dashboard tile in the standard drawing (`CardKind::standardSkin`): a needle on a
// round dial of the place's UV index, the index in its band's colour, the band's name and the index
// followed by "UV" on the dark card. A tap opens the detail page.
struct InstrumentsUvMeterView : uv_meter_tile::Inputs {
    using State = uv_meter_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsUvMeterView&, const InstrumentsUvMeterView&) = default;
};
