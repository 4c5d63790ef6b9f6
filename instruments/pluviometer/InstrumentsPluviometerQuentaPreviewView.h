#pragma once

#include "instruments/pluviometer/PluviometerTile.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sample of the Quenta edition in the detail page's style section: the edition tile
// without the green dot, leading to no page; a tap opens the edition's description sheet,
// which tells it how it was closed. Whichever way the sheet goes, `activeUpdate` is cleared.
struct InstrumentsPluviometerQuentaPreviewView : pluviometer_tile::Inputs {
    struct State : pluviometer_tile::State {
        platform::view::State<bool> descriptionPresented{this, false};
        platform::view::State<SheetAction> sheetAction{this, SheetAction::nothing};
        platform::view::State<bool> activeUpdate{this, false};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsPluviometerQuentaPreviewView&,
                           const InstrumentsPluviometerQuentaPreviewView&) = default;
};
