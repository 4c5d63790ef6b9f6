#include "ui/popups/BannerElementMessage.h"

#include <algorithm>
#include <string_view>

#include "platform/view/TextMeasure.h"
#include "ui/popups/WidthGetter.h"
#include "ui/popups/ZephrinFonts.h"

namespace view = platform::view;

double BannerElementMessage::visibleHeight(const std::string& text, double width, int lines,
                                           const view::EnvironmentValues& environment) {
    // Laid out by the same text engine as the message itself, so the clip
    // falls exactly between two lines.
    view::EnvironmentValues measured = environment;
    measured.font = ZephrinFonts::popupBodyFont();
    measured.bold = false;
    measured.fontWeight.reset();
    measured.lineLimit.reset();
    measured.minimumScaleFactor = 1;
    const view::ProposedSize proposal{std::max(width, 0.0), std::nullopt};
    view::TextMeasure measure;
    auto fit = [&](std::string_view part, int& count) {
        const double height = measure.fit(std::string(part), measured, proposal).height;
        count = measure.lineCount();
        return height;
    };
    int count = 0;
    const double whole = fit(text, count);
    if (lines <= 0) return 0;
    if (count <= lines) return whole;
    // The first `lines` lines in all, also across paragraphs: the height of the
    // longest beginning of the text that still takes no more lines.
    std::size_t low = 0, high = text.size();
    double best = 0;
    while (low < high) {
        std::size_t mid = low + (high - low + 1) / 2;
        while (mid > low && (static_cast<unsigned char>(text[mid]) & 0xC0) == 0x80)
            --mid;  // a whole character
        if (mid == low) break;
        const double height = fit(std::string_view(text).substr(0, mid), count);
        if (count <= lines) {
            low = mid;
            best = height;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

view::View BannerElementMessage::body(State& state, view::Context& context) const {
    using namespace platform::view;
    const int shownLines = bannerExpanded ? expandedLineLimit : collapsedLineLimit;
    const double height = visibleHeight(bodyText, *state.messageAreaWidth, shownLines, context.environment());
    // One line more than is shown while collapsed: the clip cuts it.
    const int textLines = bannerExpanded ? expandedLineLimit : collapsedLineLimit + 1;
    return HStack({
                      Text(bodyText + "\n")
                          .fixedSize(false, true)
                          .font(ZephrinFonts::popupBodyFont())
                          .foregroundColor(bodyTextColor)
                          .multilineTextAlignment(TextAlignment::leading)
                          .lineLimit(textLines),
                      Spacer(0),
                  })
        .background(View(WidthGetter{state.messageAreaWidth.binding()}))
        .frame(std::nullopt, height, alignment::top)
        .clipped()
        .accessibilityIdentifier("banner_message");
}
