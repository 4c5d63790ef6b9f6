#include "instruments/sun/InstrumentsSunPreviewView.h"

platform::view::View InstrumentsSunPreviewView::body(State& state, platform::view::Context& context) const {
    return sun_tile::tile(state, inputs(), {false, false, context.environment().dynamicTypeSize});
}
