#include "ui/popups/PopupElementButton.h"

#include "ui/popups/PopupElementLoadingIndicator.h"

namespace view = platform::view;

double PopupElementButton::cornerRadius(ZephrinCornerStyle style) {
    switch (style) {
        case ZephrinCornerStyle::squared:
            return 0;
        case ZephrinCornerStyle::rounded:
            return 10;
        case ZephrinCornerStyle::capsule:
            return 25;
    }
    return 0;
}

view::View PopupElementButton::body() const {
    using namespace platform::view;
    View label = buttonActive ? View(PopupElementLoadingIndicator{Color::white(), true})
                              : Text(buttonText)
                                    .font(Font::system(18, FontWeight::bold, FontDesign::rounded))
                                    .bold()
                                    .foregroundColor(buttonTextColor);
    return Button(
               buttonAction ? buttonAction : [] {},
               ZStack({
                   RoundedRectangle(cornerRadius(cornerStyle), RoundedCornerStyle::continuous)
                       .fill(buttonFill)
                       .opacity(buttonActive ? 0.7 : 1.0)
                       .shadow(Color::gray().opacity(0.15), 5, 0, 0),
                   label.transition(AnyTransition::opacity()),
               }))
        .disabled(buttonActive)
        .frame(std::nullopt, 50);
}
