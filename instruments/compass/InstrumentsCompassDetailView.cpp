#include "instruments/compass/InstrumentsCompassDetailView.h"

#include "instruments/compass/InstrumentsCompassInfoCompassView.h"
#include "instruments/kit/DetailPage.h"

platform::view::View InstrumentsCompassDetailView::body() const {
    return platform::view::Form(
        {detail_page::section("instruments_compass_detail_section_about", kComment,
                              detail_page::aboutRow("instruments_compass_detail_section_about_1", kComment,
                                                    InstrumentsCompassInfoCompassView{}))});
}
