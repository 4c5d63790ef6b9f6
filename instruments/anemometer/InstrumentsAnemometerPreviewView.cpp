#include "instruments/anemometer/InstrumentsAnemometerPreviewView.h"

platform::view::View InstrumentsAnemometerPreviewView::body(State& state, platform::view::Context&) const {
    return anemometer_tile::tile(state, *this, false);
}
