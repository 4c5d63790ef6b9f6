#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"

#include "instruments/hygrometer/InstrumentsHygrometerOdrinDescriptionView.h"

platform::view::View InstrumentsHygrometerOdrinPreviewView::body(State& state,
                                                                 platform::view::Context&) const {
    using namespace platform::view;
    auto presented = state.descriptionPresented.binding();
    auto action = state.sheetAction.binding();
    View sample = hygrometer_tile::tile(state, *this, {true, false})
                      .onTapGesture([presented] { presented = !presented.get(); })
                      .sheet(presented, [presented, action] {
                          return View(InstrumentsHygrometerOdrinDescriptionView{presented, action});
                      });
    return VStack(alignment::center, std::nullopt, {std::move(sample)}).frame(std::nullopt, kHeight);
}
