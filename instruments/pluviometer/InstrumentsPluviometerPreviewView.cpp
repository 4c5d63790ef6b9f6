#include "instruments/pluviometer/InstrumentsPluviometerPreviewView.h"

platform::view::View InstrumentsPluviometerPreviewView::body(State& state, platform::view::Context&) const {
    return pluviometer_tile::tile(state, *this, {false, false});
}
