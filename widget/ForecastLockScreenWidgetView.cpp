#include "widget/ForecastLockScreenWidgetView.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/Gauge.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/WidgetFaceParts.h"

using namespace platform::view;

View ForecastLockScreenWidgetView::body(Context& context) const {
    if (context.environment().get<platform::widgetkit::WidgetFamilyKey>() ==
        platform::widgetkit::WidgetFamily::accessoryCircular)
        return CircularForecastLockScreenWidgetView{forecastWeatherViewStruct};
    return EmptyView();
}

View CircularForecastLockScreenWidgetView::body() const {
    using platform::widgetkit::localeIntegerText;
    const ForecastWeatherViewStruct& record = forecastWeatherViewStruct;
    platform::widgetkit::Gauge gauge{
        static_cast<float>(record.temperature),
        static_cast<float>(record.forecast_today_min_temp),
        static_cast<float>(record.forecast_today_max_temp),
        EmptyView(),
        Text(localeIntegerText(record.temperature) + "°"),
        Text(localeIntegerText(record.forecast_today_min_temp)),
        Text(localeIntegerText(record.forecast_today_max_temp)),
    };
    View normal =
        VStack(HorizontalAlignment::center, 0, {platform::widgetkit::accessoryCircularGauge(gauge)});
    return faceFrame(stateContent(faceState(record.is_location_authorized, record.is_network_error), normal,
                                  lockScreenStatusSymbol),
                     lockScreenBackground());
}
