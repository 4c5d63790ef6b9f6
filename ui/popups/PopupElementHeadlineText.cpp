#include "ui/popups/PopupElementHeadlineText.h"

namespace view = platform::view;

view::View PopupElementHeadlineText::body() const {
    using namespace platform::view;
    return Text(text)
        .font(Font::system(21, FontWeight::bold, FontDesign::rounded))
        .multilineTextAlignment(TextAlignment::center)
        .lineLimit(lineLimit)
        .foregroundColor(color);
}
