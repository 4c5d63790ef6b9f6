#pragma once

#include "instruments/sun/SunTile.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sample of the Sabrel edition in the detail page's style section: the edition tile at a
// fixed sample time in a 320-point column, without the green dot and leading to no page; a tap
// opens the edition's description sheet, which tells it how it was closed.
struct InstrumentsSunSabrelPreviewView : sun_tile::SampleInputs {
    static constexpr double kHeight = 320;

    struct State : sun_tile::State {
        platform::view::State<bool> descriptionPresented{this, false};
        platform::view::State<SheetAction> sheetAction{this, SheetAction::nothing};
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    friend bool operator==(const InstrumentsSunSabrelPreviewView&,
                           const InstrumentsSunSabrelPreviewView&) = default;
};
