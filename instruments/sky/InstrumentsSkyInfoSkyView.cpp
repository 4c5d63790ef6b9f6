#include "instruments/sky/InstrumentsSkyInfoSkyView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsSkyInfoSkyView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_sky_detail_about", "InstrumentsSkyDetailView",
        {{Line::empty(), Line::paragraph("instruments_sky_detail_about_text"), Line::empty()}});
}
