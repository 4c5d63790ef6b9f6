#include "ui/popups/PopupElementButton.h"

#include "ui/popups/PopupElementLoadingIndicator.h"
#include "ui/popups/ZephrinFonts.h"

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

view::View PopupElementButton::label(const std::string& text, const view::Color& textColor, bool active) {
    using namespace platform::view;
    // Each enters and leaves with a fade, so switching the loading state cross-fades them.
    return If(active,
              View(PopupElementLoadingIndicator{Color::white(), true}).transition(AnyTransition::opacity()),
              Text(text)
                  .font(ZephrinFonts::popupButtonFont())
                  .bold()
                  .foregroundColor(textColor)
                  .transition(AnyTransition::opacity()))
        .animation(Animation::easeInOut(), active);
}

view::View PopupElementButton::body() const {
    using namespace platform::view;
    return Button(
               buttonAction ? buttonAction : [] {},
               ZStack({
                   RoundedRectangle(cornerRadius(cornerStyle), RoundedCornerStyle::continuous)
                       .fill(buttonFill)
                       .opacity(buttonActive ? 0.7 : 1.0)
                       .shadow(Color::gray().opacity(0.15), 5, 0, 0)
                       .accessibilityIdentifier("popup_button_fill"),
                   label(buttonText, buttonTextColor, buttonActive),
               }))
        .disabled(buttonActive)
        .frame(std::nullopt, 50);
}
