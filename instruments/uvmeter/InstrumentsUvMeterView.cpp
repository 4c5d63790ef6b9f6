#include "instruments/uvmeter/InstrumentsUvMeterView.h"

platform::view::View InstrumentsUvMeterView::body(State& state, platform::view::Context&) const {
    return uv_meter_tile::tile(state, *this, {false, true});
}
