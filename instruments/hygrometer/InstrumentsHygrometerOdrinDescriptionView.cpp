#include "instruments/hygrometer/InstrumentsHygrometerOdrinDescriptionView.h"

EditionSheetValues InstrumentsHygrometerOdrinDescriptionView::values() {
    return {"components_hygrometer",
            "instruments_hygrometer_odrin_description",
            "instruments_hygrometer_odrin_description",
            "InstrumentsHygrometerOdrinDescriptionView",
            0xDCC9A4,   // the panel: sand
            0xDB1B0D,   // the ring: signal red
            0x000000,   // name and tagline
            0x000000,   // the card
            0xDCC9A4};  // the lines, sand on black
}

platform::view::View InstrumentsHygrometerOdrinDescriptionView::body() const {
    return EditionDescriptionSheet{isPresented, action, values()};
}
