#include "instruments/kit/InstrumentTile.h"

#include <utility>

#include "state/LocalizedString.h"
#include "ui/AppColor.h"

namespace view = platform::view;

namespace instrument_tile {

view::View cardBackground() {
    using namespace platform::view;
    return RoundedRectangle(12, RoundedCornerStyle::continuous).fill(AppColor::hex(kCardColour, 1));
}

view::View header(const Header& h, const TileFonts& fonts) {
    using namespace platform::view;
    View icon = Image(h.icon).resizable().frame(kIconSide, kIconSide);
    if (h.invertIcon) icon = icon.colorInvert();
    std::vector<View> row{
        std::move(icon),
        Text(localizedString(h.titleKey, "components"))
            .font(fonts.font(TextStyle::footnote))
            .bold()
            .foregroundColor(h.textColor)
            .lineLimit(1)
            .minimumScaleFactor(0.5),
        // No length of its own where the name needs the room: the stack's spacing alone keeps
        // the name from the dot, so a long name at half size still shows whole.
        Spacer(0),
    };
    if (h.dot) row.push_back(Circle().fill(Color::green()).frame(kDotSide, kDotSide));
    // Its own height whatever the room: a stack that asks how little the header can take would
    // otherwise be told the height of the name at half size, and give the rest of the card that
    // much too much.
    return VStack({HStack(alignment::center, std::nullopt, std::move(row)).padding()})
        .fixedSize(false, true)
        .unredacted();
}

view::View tile(view::View background, view::View label, std::optional<view::View> destination,
                bool isWeatherLoaded, std::string readingInputs, std::function<void()> update,
                std::shared_ptr<UserUnitsViewModel> units) {
    using namespace platform::view;
    View front = destination ? NavigationLink(std::move(*destination), std::move(label)) : std::move(label);
    if (units) units->keepLoadedRows();
    return ZStack(alignment::center, {std::move(background), std::move(front)})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .onAppear([update, units] {
            if (units) units->forgetKeptRows();
            update();
        })
        .onChange(readingInputs, [update](const std::string&) { update(); })
        .redacted(!isWeatherLoaded);
}

view::View detailDestination(view::View page, const std::string& titleKey) {
    using namespace platform::view;
    return page.navigationBarHidden(false)
        .navigationTitle(localizedString(titleKey, "components"))
        .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
}

std::string keepingUnits(const std::string& text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string kept;
    kept.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool between = text[i] == ' ' && i > 0 && i + 1 < text.size() && text[i + 1] != ' ';
        // The space after a number, or after a "-" that stands for one (a word of its own).
        const bool afterNumber =
            between && (isDigit(text[i - 1]) || (text[i - 1] == '-' && (i == 1 || text[i - 2] == ' ')));
        kept += afterNumber ? std::string("\xC2\xA0") : std::string(1, text[i]);
    }
    return kept;
}

view::View textLine(const std::string& text, view::TextStyle style, const TileFonts& fonts,
                    const view::Color& colour) {
    using namespace platform::view;
    return HStack({Text(keepingUnits(text))
                       .font(fonts.font(style))
                       .bold()
                       .foregroundColor(colour)
                       .multilineTextAlignment(TextAlignment::center)
                       .minimumScaleFactor(kTextMinimumScale)});
}

}  // namespace instrument_tile
