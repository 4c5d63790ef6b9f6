#include "instruments/anemometer/InstrumentsAnemometerBrisalView.h"

platform::view::View InstrumentsAnemometerBrisalView::body(State& state,
                                                           platform::view::Context& context) const {
    return brisal_tile::tile(state, context.weak(state), *this, true);
}
