#pragma once

#include "instruments/anemometer/AnemometerTile.h"
#include "platform/view/Views.h"

// The sample of the standard drawing in the detail page's style section: the standard tile as
// a picture of the sample values, without the green dot, leading nowhere.
struct InstrumentsAnemometerPreviewView : anemometer_tile::Inputs {
    using State = anemometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsAnemometerPreviewView&,
                           const InstrumentsAnemometerPreviewView&) = default;
};
