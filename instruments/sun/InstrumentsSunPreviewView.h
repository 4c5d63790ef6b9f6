#pragma once

#include "instruments/sun/SunTile.h"
#include "platform/view/Views.h"

// The sample of the standard drawing in the detail page's style section: the standard tile at a
// fixed sample time, without the green dot, leading nowhere; its clock shows the sample's time.
struct InstrumentsSunPreviewView : sun_tile::SampleInputs {
    using State = sun_tile::State;

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsSunPreviewView&, const InstrumentsSunPreviewView&) = default;
};
