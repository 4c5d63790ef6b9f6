#pragma once

#include "instruments/anemometer/AnemometerTile.h"
#include "platform/view/Views.h"

// The anemometer's edition drawing (skin 4). Card kind 16 of the dashboard; for now it shows
// the card with its header, the kind's icon and name.
struct InstrumentsAnemometerBrisalView : anemometer_tile::Inputs {
    platform::view::View body() const;

    friend bool operator==(const InstrumentsAnemometerBrisalView&,
                           const InstrumentsAnemometerBrisalView&) = default;
};
