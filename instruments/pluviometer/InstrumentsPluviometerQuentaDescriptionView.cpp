#include "instruments/pluviometer/InstrumentsPluviometerQuentaDescriptionView.h"

EditionSheetValues InstrumentsPluviometerQuentaDescriptionView::values() {
    return {"components_pluviometer",
            "instruments_pluviometer_quenta_description",
            "instruments_pluviometer_quenta_description",
            "InstrumentsPluviometerQuentaDescriptionView",
            0xC4CDB3,   // the panel: sage
            0x22AEB1,   // the ring: teal
            0x000000,   // name and tagline
            0x0F0520,   // the card: near-black violet
            0x22AEB1};  // the lines, teal
}

platform::view::View InstrumentsPluviometerQuentaDescriptionView::body() const {
    return EditionDescriptionSheet{isPresented, action, values()};
}
