#include "instruments/photography/InstrumentsPhotographyDetailView.h"

#include "instruments/kit/DetailPage.h"
#include "instruments/photography/InstrumentsPhotographyInfoPhotographyView.h"

platform::view::View InstrumentsPhotographyDetailView::body() const {
    return platform::view::Form(
        {detail_page::section("instruments_photography_detail_section_about", kComment,
                              detail_page::aboutRow("instruments_photography_detail_section_about_1",
                                                    kComment, InstrumentsPhotographyInfoPhotographyView{}))});
}
