#include "instruments/sun/InstrumentsSunSabrelPreviewView.h"

#include "instruments/sun/InstrumentsSunSabrelDescriptionView.h"

platform::view::View InstrumentsSunSabrelPreviewView::body(State& state,
                                                           platform::view::Context& context) const {
    using namespace platform::view;
    auto presented = state.descriptionPresented.binding();
    auto action = state.sheetAction.binding();
    View sample = sun_tile::tile(state, inputs(), {true, false, context.environment().dynamicTypeSize})
                      .onTapGesture([presented] { presented = !presented.get(); })
                      .sheet(presented, [presented, action] {
                          return View(InstrumentsSunSabrelDescriptionView{presented, action});
                      });
    return VStack(alignment::center, std::nullopt, {std::move(sample)}).frame(std::nullopt, kHeight);
}
