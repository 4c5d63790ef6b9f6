#include "instruments/observations/ObservationCard.h"

#include <utility>

#include "instruments/forecast/DashboardCardParts.h"
#include "instruments/observations/ObservationFormatting.h"
#include "ui/AppColor.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;

namespace observation_card {

view::View card(const std::string& is_day, std::vector<view::View> column, view::View destination,
                bool isWeatherLoaded, std::function<void()> onAppear) {
    using namespace platform::view;
    const Color tint =
        ObservationFormatting::isDay(is_day) ? AppColor::royalBlue() : AppColor::midnightBlue();
    View face = ZStack({
        RoundedRectangle(12, RoundedCornerStyle::continuous)
            .fill(LinearGradient{Gradient{tint, tint}, UnitPoint::top(), UnitPoint::bottom()}),
        VStack(std::move(column)),
    });
    return ZStack({
                      dashboard_card::background(),
                      NavigationLink(std::move(destination), face.bold().foregroundColor(Color::white())),
                  })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear(std::move(onAppear))
        .redacted(!isWeatherLoaded);
}

view::View header(const char* icon, const char* titleKey, const LayoutSettings& layout) {
    using namespace platform::view;
    return VStack({dashboard_card::header({icon, titleKey, true}, layout).padding()}).unredacted();
}

view::View summary(const std::string& icon, const std::string& currentText,
                   const std::vector<std::string>& smaller, const LayoutSettings& layout) {
    using namespace platform::view;
    // Where the card is short of room, the texts below the temperature shrink before it does.
    std::vector<View> column{fitting(Text(currentText)
                                         .font(dashboard_card::font(layout, TextStyle::largeTitle))
                                         .multilineTextAlignment(TextAlignment::leading))
                                 .layoutPriority(1)};
    for (const std::string& text : smaller)
        column.push_back(
            HStack({fitting(Text(text).font(dashboard_card::font(layout, TextStyle::subheadline)))}));
    View picture = EmptyView();
    if (auto image = ImageLookup::imageNamed(icon)) picture = image->resizable().scaledToFit();
    return HStack({picture, VStack(alignment::leading, std::nullopt, std::move(column))});
}

view::View conditionRow(const std::string& condition, const LayoutSettings& layout) {
    using namespace platform::view;
    return HStack({fitting(Text(condition)
                               .font(dashboard_card::font(layout, TextStyle::body))
                               .multilineTextAlignment(TextAlignment::leading))});
}

view::View fitting(view::View text) {
    return text.minimumScaleFactor(kTextMinimumScale);
}

}  // namespace observation_card
