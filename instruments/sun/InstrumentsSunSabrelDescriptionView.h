#pragma once

#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sheet that introduces the Sabrel edition: its round picture, name and tagline in umber,
// and seven cream lines on an umber card, on a cream panel under the sun's name and a close
// button.
struct InstrumentsSunSabrelDescriptionView {
    platform::view::Binding<bool> isPresented;
    platform::view::Binding<SheetAction> action;

    // The edition's values of the sheet's layout.
    static EditionSheetValues values();

    platform::view::View body() const;
};
