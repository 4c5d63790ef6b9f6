#include "instruments/anemometer/InstrumentsAnemometerView.h"

platform::view::View InstrumentsAnemometerView::body(State& state, platform::view::Context&) const {
    return anemometer_tile::tile(state, *this, true);
}
