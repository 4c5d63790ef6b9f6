#include "instruments/pluviometer/InstrumentsPluviometerQuentaView.h"

platform::view::View InstrumentsPluviometerQuentaView::body(State& state, platform::view::Context&) const {
    return pluviometer_tile::tile(state, *this, {true, true});
}
