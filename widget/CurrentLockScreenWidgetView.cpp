#include "widget/CurrentLockScreenWidgetView.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/WidgetFaceParts.h"

using namespace platform::view;

View CurrentLockScreenWidgetView::body(Context& context) const {
    if (context.environment().get<platform::widgetkit::WidgetFamilyKey>() ==
        platform::widgetkit::WidgetFamily::accessoryCircular)
        return CircularCurrentLockScreenWidgetView{currentWeatherViewStruct};
    return EmptyView();
}

View CircularCurrentLockScreenWidgetView::body() const {
    const CurrentWeatherViewStruct& record = currentWeatherViewStruct;
    View normal = VStack(HorizontalAlignment::center, 0,
                         {
                             Image(record.image)
                                 .resizable()
                                 .scaledToFill()
                                 .frame(30, 30)
                                 .clipped()
                                 .foregroundColor(Color::white()),
                             Text(degreesText(record.temperature))
                                 .font(Font::footnote())
                                 .fontWeight(FontWeight::bold)
                                 .foregroundColor(Color::white()),
                         })
                      .padding();
    return faceFrame(stateContent(faceState(record.is_location_authorized, record.is_network_error), normal,
                                  lockScreenStatusSymbol),
                     lockScreenBackground());
}
