#pragma once

#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sheet that introduces the Quenta edition: its round picture, name and tagline in black
// and seven teal lines on a dark violet card, on the sage panel under the pluviometer's name
// and a close button. It carries the opener's `activeUpdate` without touching it.
struct InstrumentsPluviometerQuentaDescriptionView {
    platform::view::Binding<bool> isPresented;
    platform::view::Binding<bool> activeUpdate;
    platform::view::Binding<SheetAction> action;

    // The edition's values of the sheet's layout.
    static EditionSheetValues values();

    platform::view::View body() const;
};
