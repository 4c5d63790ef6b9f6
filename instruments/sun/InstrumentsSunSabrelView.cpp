#include "instruments/sun/InstrumentsSunSabrelView.h"

platform::view::View InstrumentsSunSabrelView::body(State& state, platform::view::Context& context) const {
    return sun_tile::tile(state, *this, {true, true, context.environment().dynamicTypeSize});
}
