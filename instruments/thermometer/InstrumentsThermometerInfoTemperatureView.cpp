#include "instruments/thermometer/InstrumentsThermometerInfoTemperatureView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsThermometerInfoTemperatureView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_thermometer_detail_about", "InstrumentsThermometerDetailView",
        {{Line::empty(), Line::paragraph("instruments_thermometer_detail_about_text"), Line::empty()}});
}
