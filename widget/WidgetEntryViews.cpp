/*
 * Picks the face that draws a timeline entry. The family is read from the environment at drawing
 * time, so one entry serves each size the widget is placed in, and the chosen view receives the
 * entry's display record.
 */
#include "widget/WidgetEntryViews.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/CurrentLockScreenWidgetView.h"
#include "widget/CurrentWidgetView.h"
#include "widget/ForecastLockScreenWidgetView.h"
#include "widget/ForecastWidgetView.h"

using namespace platform::view;
using platform::widgetkit::WidgetFamily;

View CurrentWidgetEntryView::body(Context& context) const {
    switch (context.environment().get<platform::widgetkit::WidgetFamilyKey>()) {
        case WidgetFamily::systemSmall:
        case WidgetFamily::systemMedium:
            return CurrentWidgetView{entry.currentWeatherViewStruct};
        // The circle arrives here, as would a family not named above.
        default:
            return CurrentLockScreenWidgetView{entry.currentWeatherViewStruct};
    }
}

View ForecastWidgetEntryView::body(Context& context) const {
    // Small is the single home-screen family of this widget; the circle takes the return below.
    if (context.environment().get<platform::widgetkit::WidgetFamilyKey>() == WidgetFamily::systemSmall)
        return ForecastWidgetView{entry.forecastWeatherViewStruct};
    return ForecastLockScreenWidgetView{entry.forecastWeatherViewStruct};
}
