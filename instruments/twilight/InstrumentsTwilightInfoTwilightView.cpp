#include "instruments/twilight/InstrumentsTwilightInfoTwilightView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsTwilightInfoTwilightView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_twilight_detail_about", "InstrumentsTwilightDetailView",
        {{Line::empty(), Line::paragraph("instruments_twilight_detail_about_text"), Line::empty()}});
}
