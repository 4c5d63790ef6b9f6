#include "instruments/sun/InstrumentsSunSabrelDescriptionView.h"

EditionSheetValues InstrumentsSunSabrelDescriptionView::values() {
    return {"components_sun",
            "instruments_sun_sabrel_description",
            "instruments_sun_sabrel_description",
            "InstrumentsSunSabrelDescriptionView",
            0xFEFAE0,   // the panel: cream
            0x6C584C,   // the ring: umber
            0x6C584C,   // name and tagline
            0x6C584C,   // the card
            0xFEFAE0};  // the lines, cream on umber
}

platform::view::View InstrumentsSunSabrelDescriptionView::body() const {
    return EditionDescriptionSheet{isPresented, action, values()};
}
