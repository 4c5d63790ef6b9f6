#include "instruments/anemometer/InstrumentsAnemometerInfoWindView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsAnemometerInfoWindView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_anemometer_detail_about", "InstrumentsAnemometerDetailView",
        {{Line::empty(), Line::paragraph("instruments_anemometer_detail_about_text")}});
}
