#pragma once

#include "instruments/anemometer/AnemometerTile.h"
#include "instruments/anemometer/BrisalTile.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sample of the Brisal edition in the detail page's style section: the edition tile
// without the green dot, leading to no page; a tap opens the edition's description sheet,
// which tells it how it was closed. Whichever way the sheet goes, `activeUpdate` is cleared.
struct InstrumentsAnemometerBrisalPreviewView : anemometer_tile::Inputs {
    struct State : brisal_tile::State {
        platform::view::State<bool> descriptionPresented{this, false};
        platform::view::State<SheetAction> sheetAction{this, SheetAction::nothing};
        platform::view::State<bool> activeUpdate{this, false};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsAnemometerBrisalPreviewView&,
                           const InstrumentsAnemometerBrisalPreviewView&) = default;
};
