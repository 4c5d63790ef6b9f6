#include "instruments/sensors/SensorAboutPages.h"

#include "instruments/kit/DetailPage.h"
#include "instruments/kit/InformationPage.h"

namespace view = platform::view;
using information_page::Line;

namespace sensor_pages {

view::View aboutPage(const char* headerKey, const char* rowKey, const char* comment, view::View information) {
    using namespace platform::view;
    return Form({detail_page::section(headerKey, comment,
                                      detail_page::aboutRow(rowKey, comment, std::move(information)))});
}

}  // namespace sensor_pages

view::View SensorsSunriseInfoSunriseView::body() const {
    return information_page::page(
        "sensors_sunrise_detail_about", "SensorsSunriseDetailView",
        {{Line::empty(), Line::paragraph("sensors_sunrise_detail_about_text"), Line::empty()}});
}

view::View SensorsSunsetInfoSunsetView::body() const {
    return information_page::page(
        "sensors_sunset_detail_about", "SensorsSunsetDetailView",
        {{Line::empty(), Line::paragraph("sensors_sunset_detail_about_text"), Line::empty()}});
}

view::View SensorsTemperatureDetailView::body() const {
    return sensor_pages::aboutPage(
        "instruments_thermometer_detail_section_about", "instruments_thermometer_detail_section_about_1",
        "InstrumentsThermometerDetailView", SensorsTemperatureInfoTemperatureView{});
}

view::View SensorsPressureDetailView::body() const {
    return sensor_pages::aboutPage("instruments_barometer_detail_section_about",
                                   "instruments_barometer_detail_section_about_1",
                                   "InstrumentsBarometerDetailView", SensorsPressureInfoPressureView{});
}

view::View SensorsHumidityDetailView::body() const {
    return sensor_pages::aboutPage("instruments_hygrometer_detail_section_about",
                                   "instruments_hygrometer_detail_section_about_1",
                                   "InstrumentsHygrometerDetailView", SensorsHumidityInfoHumidityView{});
}

view::View SensorsUvDetailView::body() const {
    return sensor_pages::aboutPage("instruments_uv_meter_detail_section_about",
                                   "instruments_uv_meter_detail_section_about_1",
                                   "InstrumentsUvMeterDetailView", SensorsUvInfoUvView{});
}

view::View SensorsSunriseDetailView::body() const {
    return sensor_pages::aboutPage("sensors_sunrise_detail_section_about",
                                   "sensors_sunrise_detail_section_about_1", "SensorsSunriseDetailView",
                                   SensorsSunriseInfoSunriseView{});
}

view::View SensorsSunsetDetailView::body() const {
    return sensor_pages::aboutPage("sensors_sunset_detail_section_about",
                                   "sensors_sunset_detail_section_about_1", "SensorsSunsetDetailView",
                                   SensorsSunsetInfoSunsetView{});
}

view::View SensorsWindDetailView::body() const {
    return sensor_pages::aboutPage("instruments_anemometer_detail_section_about",
                                   "instruments_anemometer_detail_section_about_1",
                                   "InstrumentsAnemometerDetailView", SensorsWindInfoWindView{});
}

view::View SensorsRainDetailView::body() const {
    return sensor_pages::aboutPage("instruments_pluviometer_detail_section_about",
                                   "instruments_pluviometer_detail_section_about_1",
                                   "InstrumentsPluviometerDetailView", SensorsRainInfoRainView{});
}
