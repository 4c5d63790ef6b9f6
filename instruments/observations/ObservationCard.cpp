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
    std::vector<View> column{fullHeight(Text(currentText)
                                            .font(dashboard_card::font(layout, TextStyle::largeTitle))
                                            .multilineTextAlignment(TextAlignment::leading))};
    for (const std::string& text : smaller)
        column.push_back(
            HStack({fullHeight(Text(text).font(dashboard_card::font(layout, TextStyle::subheadline)))}));
    View picture = EmptyView();
    if (auto image = ImageLookup::imageNamed(icon)) picture = image->resizable().scaledToFit();
    return HStack({picture, VStack(alignment::leading, std::nullopt, std::move(column))});
}

view::View conditionRow(const std::string& condition, const LayoutSettings& layout) {
    using namespace platform::view;
    return HStack({fullHeight(Text(condition)
                                  .font(dashboard_card::font(layout, TextStyle::body))
                                  .multilineTextAlignment(TextAlignment::leading))});
}

view::View fullHeight(view::View text) {
    return text.fixedSize(false, true);
}

}  // namespace observation_card
