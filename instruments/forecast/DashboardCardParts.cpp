#include "instruments/forecast/DashboardCardParts.h"

#include <vector>

#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"
#include "ui/ImageLookup.h"

namespace view = platform::view;

namespace dashboard_card {

view::Font font(const LayoutSettings& layout, view::TextStyle style) {
    if (*layout.fontSystemTextSize) return view::Font::system(style);
    return view::Font::system(static_cast<double>(fontPointSize(style, *layout.fontSliderValue)));
}

view::View background() {
    using namespace platform::view;
    return RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(kCardColour, 1));
}

view::View header(const Header& header, const LayoutSettings& layout) {
    using namespace platform::view;
    std::vector<View> row;
    if (auto icon = ImageLookup::imageNamed(header.icon))
        row.push_back(icon->resizable().frame(20, 20).colorInvert());
    else
        row.push_back(Rectangle().fill(Color::clear()).frame(20, 20));
    View title = Text(localizedString(header.titleKey, "components"))
                     .font(font(layout, TextStyle::footnote))
                     .bold()
                     .foregroundColor(Color::white());
    if (header.oneLine) title = title.lineLimit(1).minimumScaleFactor(0.5);
    row.push_back(title);
    row.push_back(Spacer());
    if (header.dot) row.push_back(Circle().fill(Color::green()).frame(15, 15));
    return HStack(std::move(row));
}

}  // namespace dashboard_card
