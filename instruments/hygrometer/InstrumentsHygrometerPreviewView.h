#pragma once

#include "instruments/hygrometer/HygrometerTile.h"
#include "platform/view/Views.h"

// The sample of the standard drawing in the detail page's style section: the standard tile as a
// picture, without the green dot, leading nowhere.
struct InstrumentsHygrometerPreviewView : hygrometer_tile::Inputs {
    using State = hygrometer_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsHygrometerPreviewView&,
                           const InstrumentsHygrometerPreviewView&) = default;
};
