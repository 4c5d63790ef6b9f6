#include "ui/popups/PopupElementLoadingIndicator.h"

namespace view = platform::view;

view::View PopupElementLoadingIndicator::body() const {
    using namespace platform::view;
    return Circle()
        .trim(0.1, 0.85)
        .stroke(color, StrokeStyle{2})
        .frame(18, 18)
        .frame(50, 50)
        .accessibilityIdentifier("popup_loading_indicator");
}
