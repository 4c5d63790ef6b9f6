#include "units/pages/UnitPageStyle.h"

#include <utility>

#include "platform/view/ListRows.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;

view::View UnitPageStyle::label(std::string text, bool systemTextSize, float step) {
    return label(std::move(text), systemTextSize, step, AppColor::adaptiveText());
}

view::View UnitPageStyle::label(std::string text, bool systemTextSize, float step, const view::Color& color) {
    view::View t = view::Text(std::move(text));
    if (!systemTextSize) t = t.font(view::Font::system(fontPointSize(view::TextStyle::headline, step)));
    return t.foregroundColor(color);
}

view::View UnitPageStyle::groupedList(std::vector<view::View> rows) {
    using namespace platform::view;
    const Color card = Color::adaptive(Color::white(), Color(0x1C1C1E));
    const Color page = Color::adaptive(Color(0xF2F2F7), Color::black());
    std::vector<View> stacked;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            stacked.push_back(
                Rectangle().fill(Color(0xC6C6C8)).frame(std::nullopt, 0.5).padding(Edge::leading, 16));
        // A list's row: a click anywhere on it, its insets too, goes to its one control.
        stacked.push_back(list_rows::wholeRowTaps(list_rows::content(rows[i].element())
                                                      .padding(Edge::horizontal, 16)
                                                      .padding(Edge::vertical, 11)
                                                      .contentShape(Rectangle())
                                                      .accessibilityIdentifier(list::kRowIdentifier)));
    }
    return VStack({VStack(alignment::leading, 0, std::move(stacked))
                       .background(RoundedRectangle(10).fill(card))
                       .padding(Edge::horizontal, 16)
                       .padding(Edge::top, 16),
                   Spacer()})
        .background(page)
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge);
}
