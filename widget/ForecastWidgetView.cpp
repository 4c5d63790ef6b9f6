#include "widget/ForecastWidgetView.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/CurrentWidgetView.h"
#include "widget/WidgetFaceParts.h"

using namespace platform::view;

View ForecastWidgetView::body(Context& context) const {
    if (context.environment().get<platform::widgetkit::WidgetFamilyKey>() ==
        platform::widgetkit::WidgetFamily::systemSmall)
        return SmallForecastWidgetView{forecastWeatherViewStruct};
    return EmptyView();
}

namespace {

View extremeRow(std::int64_t value, const char* arrow) {
    return HStack(VerticalAlignment::center, 1,
                  {Text(degreesText(value))
                       .font(Font::footnote())
                       .fontWeight(FontWeight::regular)
                       .foregroundColor(Color::white()),
                   Image::systemName(arrow).font(Font::caption2()).foregroundColor(Color::white())});
}

}  // namespace

View SmallForecastWidgetView::body() const {
    const ForecastWeatherViewStruct& record = forecastWeatherViewStruct;
    View normal =
        HStack({
                   VStack(HorizontalAlignment::leading, 1,
                          {
                              placeRow(record.location_name, record.is_current_location),
                              conditionImage(record.image),
                              HStack({
                                  HStack({Text(degreesText(record.temperature))
                                              .font(Font::title())
                                              .fontWeight(FontWeight::light)
                                              .foregroundColor(Color::white())}),
                                  Spacer(),
                                  VStack({extremeRow(record.forecast_today_max_temp, "arrow.up"),
                                          extremeRow(record.forecast_today_min_temp, "arrow.down")}),
                              }),
                              conditionText(record.weather_description),
                              Spacer(),
                          }),
                   Spacer(),
               })
            .padding();
    return faceFrame(stateContent(faceState(record.is_location_authorized, record.is_network_error), normal,
                                  homeScreenStateScreen),
                     slateBackground());
}
