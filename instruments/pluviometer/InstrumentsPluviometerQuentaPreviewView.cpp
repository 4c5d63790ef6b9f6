#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"

#include "instruments/pluviometer/InstrumentsPluviometerQuentaDescriptionView.h"

platform::view::View InstrumentsPluviometerQuentaPreviewView::body(State& state,
                                                                   platform::view::Context&) const {
    using namespace platform::view;
    auto presented = state.descriptionPresented.binding();
    auto action = state.sheetAction.binding();
    auto activeUpdate = state.activeUpdate.binding();
    View sample =
        pluviometer_tile::tile(state, *this, {true, false})
            .onTapGesture([presented] { presented = !presented.get(); })
            .sheet(
                presented,
                [activeUpdate] {
                    if (activeUpdate.get()) activeUpdate = false;
                },
                [presented, activeUpdate, action] {
                    return View(InstrumentsPluviometerQuentaDescriptionView{presented, activeUpdate, action});
                });
    return VStack(alignment::center, std::nullopt, {std::move(sample)});
}
