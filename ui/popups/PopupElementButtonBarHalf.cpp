#include "ui/popups/PopupElementButtonBarHalf.h"

#include "ui/popups/CornerRadiusStyle.h"
#include "ui/popups/PopupElementButton.h"

namespace view = platform::view;

view::View PopupElementButtonBarHalf::body() const {
    using namespace platform::view;
    View fill = cornerRadius(Rectangle().fill(buttonFill).opacity(buttonActive ? 0.7 : 1.0),
                             outerCornerRadius, leftSide ? RectCorner::bottomLeft : RectCorner::bottomRight)
                    .accessibilityIdentifier(leftSide ? "popup_bar_left" : "popup_bar_right");
    return Button(
               buttonAction ? buttonAction : [] {},
               ZStack({fill, PopupElementButton::label(buttonText, buttonTextColor, buttonActive)}))
        .disabled(buttonActive)
        .frame(std::nullopt, 50);
}
