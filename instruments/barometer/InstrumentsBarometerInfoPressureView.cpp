#include "instruments/barometer/InstrumentsBarometerInfoPressureView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsBarometerInfoPressureView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_barometer_detail_about", "InstrumentsUvMeterDetailView",
        {{Line::empty(), Line::paragraph("instruments_barometer_detail_about_text")}});
}
