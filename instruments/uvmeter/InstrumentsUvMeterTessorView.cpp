#include "instruments/uvmeter/InstrumentsUvMeterTessorView.h"

platform::view::View InstrumentsUvMeterTessorView::body(State& state, platform::view::Context&) const {
    return uv_meter_tile::tile(state, *this, {true, true});
}
