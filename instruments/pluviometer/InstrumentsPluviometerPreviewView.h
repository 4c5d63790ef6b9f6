#pragma once

#include "instruments/pluviometer/PluviometerTile.h"
#include "platform/view/Views.h"

// The sample of the standard drawing in the detail page's style section: the standard tile as
// a picture of the sample amount, without the green dot, leading nowhere.
struct InstrumentsPluviometerPreviewView : pluviometer_tile::Inputs {
    using State = pluviometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsPluviometerPreviewView&,
                           const InstrumentsPluviometerPreviewView&) = default;
};
