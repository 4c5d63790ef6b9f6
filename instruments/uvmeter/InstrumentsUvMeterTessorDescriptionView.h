#pragma once

#include "instruments/kit/EditionDescriptionSheet.h"
#include "platform/view/Views.h"
#include "ui/SheetAction.h"

// The sheet that introduces the Tessor edition: its round picture, name and tagline, and seven
// lines in signal red on a black card, on a deep oxblood panel under the UV meter's name and a
// close button.
struct InstrumentsUvMeterTessorDescriptionView {
    platform::view::Binding<bool> isPresented;
    platform::view::Binding<SheetAction> action;

    // The edition's values of the sheet's layout.
    static EditionSheetValues values();

    platform::view::View body() const;
};
