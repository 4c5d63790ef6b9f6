#pragma once

#include "instruments/uvmeter/UvMeterTile.h"
#include "platform/view/Views.h"

// The sample of the standard drawing in the detail page's style section: the standard tile as a
// picture, without the green dot, leading nowhere.
struct InstrumentsUvMeterPreviewView : uv_meter_tile::Inputs {
    using State = uv_meter_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsUvMeterPreviewView&,
                           const InstrumentsUvMeterPreviewView&) = default;
};
