#pragma once

#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sheet that introduces the Brisal edition: its round picture ringed in light green, name
// and tagline in white and seven orange lines on a dark violet card, on the dark panel under
// the anemometer's name and a close button. It carries the opener's `activeUpdate` without
// touching it.
struct InstrumentsAnemometerBrisalDescriptionView {
    platform::view::Binding<bool> isPresented;
    platform::view::Binding<bool> activeUpdate;
    platform::view::Binding<SheetAction> action;

    // The edition's values of the sheet's layout.
    static EditionSheetValues values();

    platform::view::View body() const;
};
