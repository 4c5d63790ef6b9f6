#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"

#include "instruments/anemometer/InstrumentsAnemometerBrisalDescriptionView.h"

platform::view::View InstrumentsAnemometerBrisalPreviewView::body(State& state,
                                                                  platform::view::Context& context) const {
    using namespace platform::view;
    auto presented = state.descriptionPresented.binding();
    auto action = state.sheetAction.binding();
    auto activeUpdate = state.activeUpdate.binding();
    // The edition's state is the sample's base: its weak handle reaches the same storage.
    const WeakState<brisal_tile::State> weak = context.weak<brisal_tile::State>(state);
    View sample =
        brisal_tile::tile(state, weak, *this, false)
            .onTapGesture([presented] { presented = !presented.get(); })
            .sheet(
                presented,
                [activeUpdate] {
                    if (activeUpdate.get()) activeUpdate = false;
                },
                [presented, activeUpdate, action] {
                    return View(InstrumentsAnemometerBrisalDescriptionView{presented, activeUpdate, action});
                });
    return VStack(alignment::center, std::nullopt, {std::move(sample)});
}
