#include "instruments/photography/InstrumentsPhotographyInfoPhotographyView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsPhotographyInfoPhotographyView::body() const {
    using information_page::Line;
    using platform::view::Color;
    return information_page::page(
        "instruments_photography_detail_about", "InstrumentsPhotographyDetailView",
        {{Line::empty(), Line::heading("instruments_photography_detail_about_text_1", Color::yellow()),
          Line::paragraph("instruments_photography_detail_about_text_2"), Line::empty(),
          Line::heading("instruments_photography_detail_about_text_3", Color::blue()),
          Line::paragraph("instruments_photography_detail_about_text_4"), Line::empty()}});
}
