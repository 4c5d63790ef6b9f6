#include "instruments/compass/InstrumentsCompassInfoCompassView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsCompassInfoCompassView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_compass_detail_about", "InstrumentsCompassDetailView",
        {{Line::empty(), Line::paragraph("instruments_compass_detail_about_text_1"), Line::empty()}});
}
