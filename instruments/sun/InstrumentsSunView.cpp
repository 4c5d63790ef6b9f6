#include "instruments/sun/InstrumentsSunView.h"

platform::view::View InstrumentsSunView::body(State& state, platform::view::Context& context) const {
    return sun_tile::tile(state, *this, {false, true, context.environment().dynamicTypeSize});
}
