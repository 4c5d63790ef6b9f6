#include "instruments/airquality/InstrumentsAirQualityDetailView.h"

#include "instruments/kit/DetailPage.h"
#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsAirQualityDetailView::body() const {
    using namespace platform::view;
    return Form(
        {detail_page::section("instruments_air_quality_detail_section_about", kComment,
                              detail_page::aboutRow("instruments_air_quality_detail_section_about_1",
                                                    kComment, InstrumentsAirQualityInfoAirQualityView{}))});
}

platform::view::View InstrumentsAirQualityInfoAirQualityView::body() const {
    using information_page::Line;
    return information_page::page(
        "instruments_air_quality_detail_about", InstrumentsAirQualityDetailView::kComment,
        {{Line::empty(), Line::paragraph("instruments_air_quality_detail_about_text_1"), Line::empty()}});
}
