#include "widget/CurrentWidgetView.h"

#include "platform/view/Views.h"
#include "platform/widgetkit/WidgetFamily.h"
#include "widget/MediumCurrentWidgetView.h"
#include "widget/WidgetFaceParts.h"

using namespace platform::view;
using platform::widgetkit::WidgetFamily;

View CurrentWidgetView::body(Context& context) const {
    switch (context.environment().get<platform::widgetkit::WidgetFamilyKey>()) {
        case WidgetFamily::systemSmall:
            return SmallCurrentWidgetView{currentWeatherViewStruct};
        case WidgetFamily::systemMedium:
            return MediumCurrentWidgetView{currentWeatherViewStruct};
        default:
            return EmptyView();
    }
}

View placeRow(const std::string& name, std::int64_t is_current_location) {
    std::vector<View> row{
        Text(name).font(Font::caption2()).fontWeight(FontWeight::medium).foregroundColor(Color::white())};
    if (is_current_location == 1)
        row.push_back(
            Image::systemName("location.fill").font(Font::caption2()).foregroundColor(Color::white()));
    return HStack(std::move(row));
}

View conditionImage(const std::string& image) {
    return Image(image).resizable().scaledToFill().frame(45, 45).clipped().offset(-10, 0);
}

View conditionText(const std::string& description) {
    return Text(description)
        .font(Font::caption2())
        .fontWeight(FontWeight::medium)
        .foregroundColor(Color::white())
        .lineLimit(2)
        .fixedSize(false, true);
}

View currentConditionsBlock(const CurrentWeatherViewStruct& record) {
    return VStack(HorizontalAlignment::leading, 1,
                  {
                      placeRow(record.location_name, record.is_current_location),
                      conditionImage(record.image),
                      Text(degreesText(record.temperature))
                          .font(Font::title())
                          .fontWeight(FontWeight::light)
                          .foregroundColor(Color::white()),
                      conditionText(record.weather_description),
                      Spacer(),
                  });
}

View SmallCurrentWidgetView::body() const {
    const CurrentWeatherViewStruct& record = currentWeatherViewStruct;
    View normal = HStack({currentConditionsBlock(record), Spacer()}).padding();
    return faceFrame(stateContent(faceState(record.is_location_authorized, record.is_network_error), normal,
                                  homeScreenStateScreen),
                     slateBackground());
}
