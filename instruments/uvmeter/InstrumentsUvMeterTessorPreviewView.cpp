#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"

#include "instruments/uvmeter/InstrumentsUvMeterTessorDescriptionView.h"

platform::view::View InstrumentsUvMeterTessorPreviewView::body(State& state, platform::view::Context&) const {
    using namespace platform::view;
    auto presented = state.descriptionPresented.binding();
    auto action = state.sheetAction.binding();
    View sample = uv_meter_tile::tile(state, *this, {true, false})
                      .onTapGesture([presented] { presented = !presented.get(); })
                      .sheet(presented, [presented, action] {
                          return View(InstrumentsUvMeterTessorDescriptionView{presented, action});
                      });
    return VStack(alignment::center, std::nullopt, {std::move(sample)}).frame(std::nullopt, kHeight);
}
