#include "instruments/pluviometer/InstrumentsPluviometerView.h"

platform::view::View InstrumentsPluviometerView::body(State& state, platform::view::Context&) const {
    return pluviometer_tile::tile(state, *this, {false, true});
}
