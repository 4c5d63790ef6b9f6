#include "instruments/uvmeter/InstrumentsUvMeterInfoUvView.h"

#include "instruments/kit/InformationPage.h"

platform::view::View InstrumentsUvMeterInfoUvView::body() const {
    using information_page::Line;
    using platform::view::Color;
    auto band = [](const char* key, int red, int green, int blue) {
        return Line::heading(key, Color::rgb(red / 255.0, green / 255.0, blue / 255.0));
    };
    auto text = [](const char* key) { return Line::paragraph(std::string(key) + "_description"); };
    return information_page::page(
        "instruments_uv_meter_detail_about", "InstrumentsUvMeterDetailView",
        {{Line::empty(), Line::paragraph("instruments_uv_meter_detail_about_text"), Line::empty(),
          band("instruments_uv_meter_detail_about_uv_1_2", 87, 170, 88),
          text("instruments_uv_meter_detail_about_uv_1_2"), Line::empty(),
          band("instruments_uv_meter_detail_about_uv_3_5", 204, 178, 62),
          text("instruments_uv_meter_detail_about_uv_3_5"), Line::empty()},
         {band("instruments_uv_meter_detail_about_uv_6_7", 198, 136, 50),
          text("instruments_uv_meter_detail_about_uv_6_7"), Line::empty(),
          band("instruments_uv_meter_detail_about_uv_8_10", 193, 73, 61),
          text("instruments_uv_meter_detail_about_uv_8_10"), Line::empty(),
          band("instruments_uv_meter_detail_about_uv_11", 116, 67, 150),
          text("instruments_uv_meter_detail_about_uv_11"), Line::empty()}});
}
