#include "instruments/uvmeter/InstrumentsUvMeterPreviewView.h"

platform::view::View InstrumentsUvMeterPreviewView::body(State& state, platform::view::Context&) const {
    return uv_meter_tile::tile(state, *this, {false, false});
}
