#include "instruments/pluviometer/InstrumentsPluviometerInfoRainView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsPluviometerInfoRainView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_pluviometer_detail_about", "InstrumentsPluviometerDetailView",
        {{Line::empty(), Line::paragraph("instruments_pluviometer_detail_about_text"), Line::empty()}});
}
