#include "instruments/uvmeter/InstrumentsUvMeterTessorDescriptionView.h"

EditionSheetValues InstrumentsUvMeterTessorDescriptionView::values() {
    return {"components_uv_meter",
            "instruments_uv_meter_tessor_description",
            "instruments_uv_meter_tessor_description",
            "InstrumentsUVmeterTessorDescriptionView",
            0x3C0300,   // the panel: oxblood
            0xDB1B0D,   // the ring: signal red
            0xFFFFFF,   // name and tagline
            0x000000,   // the card
            0xDB1B0D};  // the lines, signal red on black
}

platform::view::View InstrumentsUvMeterTessorDescriptionView::body() const {
    return EditionDescriptionSheet{isPresented, action, values()};
}
