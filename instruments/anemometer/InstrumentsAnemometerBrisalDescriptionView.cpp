#include "instruments/anemometer/InstrumentsAnemometerBrisalDescriptionView.h"

EditionSheetValues InstrumentsAnemometerBrisalDescriptionView::values() {
    return {"components_anemometer",
            "instruments_anemometer_brisal_description",
            "instruments_anemometer_brisal_description",
            "InstrumentsAnemometerBrisalDescriptionView",
            0x333333,   // the panel: dark grey
            0x99F868,   // the ring: light green
            0xFFFFFF,   // name and tagline
            0x0F0520,   // the card: near-black violet
            0xF09737};  // the lines, orange
}

platform::view::View InstrumentsAnemometerBrisalDescriptionView::body() const {
    return EditionDescriptionSheet{isPresented, action, values()};
}
