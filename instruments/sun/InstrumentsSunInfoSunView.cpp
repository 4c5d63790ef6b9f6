#include "instruments/sun/InstrumentsSunInfoSunView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsSunInfoSunView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_sun_detail_about", "InstrumentsSunDetailView",
        {{Line::empty(), Line::paragraph("instruments_sun_detail_about_text"), Line::empty()}});
}
