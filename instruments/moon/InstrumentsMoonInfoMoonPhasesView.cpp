#include "instruments/moon/InstrumentsMoonInfoMoonPhasesView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsMoonInfoMoonPhasesView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_moon_detail_about", "InstrumentsMoonDetailView",
        {{Line::empty(), Line::paragraph("instruments_moon_detail_about_text"), Line::empty()}});
}
