#include "widget/MediumCurrentWidgetView.h"

#include "platform/view/Views.h"
#include "widget/CurrentWidgetView.h"
#include "widget/WidgetFaceParts.h"
#include "widget/WidgetText.h"

using namespace platform::view;

std::vector<MediumCurrentWidgetView::DetailRow> MediumCurrentWidgetView::detailRows(
    const CurrentWeatherViewStruct& r) {
    return {
        {"current_widget_feelslike", integerText(r.feelslike) + "°"},
        {"current_widget_visibility", integerText(r.visibility) + " km"},
        {"current_widget_humidity", integerText(r.humidity) + "%"},
        {"current_widget_pressure", integerText(r.pressure) + " mBar"},
        {"current_widget_uv_index", integerText(r.uv_index)},
        {"current_widget_precipitation", doubleText(r.precip) + " mm"},
        {"current_widget_wind", integerText(r.wind_speed) + " km/h " + r.wind_dir},
    };
}

View MediumCurrentWidgetView::body() const {
    const CurrentWeatherViewStruct& record = currentWeatherViewStruct;
    std::vector<View> rows;
    for (const DetailRow& row : detailRows(record)) {
        rows.push_back(HStack(VerticalAlignment::center, 10,
                              {
                                  Text(localize(row.key, "Current Widget"))
                                      .font(Font::caption2())
                                      .fontWeight(FontWeight::medium)
                                      .foregroundColor(Color::white()),
                                  Spacer(),
                                  Text(row.value)
                                      .font(Font::caption())
                                      .fontWeight(FontWeight::medium)
                                      .foregroundColor(Color::white()),
                              }));
    }
    rows.push_back(Spacer());
    View normal = HStack(VerticalAlignment::center, 5,
                         {currentConditionsBlock(record), Spacer(),
                          VStack(HorizontalAlignment::leading, 1, std::move(rows))})
                      .padding();
    return faceFrame(stateContent(faceState(record.is_location_authorized, record.is_network_error), normal,
                                  homeScreenStateScreen),
                     slateBackground());
}
