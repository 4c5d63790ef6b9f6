#include "ui/popups/ZephrinButtonsPrompt.h"

#include "ui/popups/CornerRadiusStyle.h"
#include "ui/popups/PopupContainer.h"
#include "ui/popups/PopupElementButton.h"
#include "ui/popups/PopupElementHeadlineText.h"
#include "ui/popups/PopupElementLoadingIndicator.h"

namespace view = platform::view;

namespace {

// One half of the bottom bar: a filled rectangle with only its outer bottom
// corner rounded, and the label.
view::View barHalf(bool leftSide, const std::string& text, const view::Color& textColor,
                   const view::ShapeStyle& fill, bool loading, const std::function<void()>& action) {
    using namespace platform::view;
    View label = loading ? View(PopupElementLoadingIndicator{Color::white(), true})
                         : Text(text)
                               .font(Font::system(18, FontWeight::bold, FontDesign::rounded))
                               .bold()
                               .foregroundColor(textColor);
    View background = cornerRadius(Rectangle().fill(fill).opacity(loading ? 0.7 : 1.0), 25,
                                   leftSide ? RectCorner::bottomLeft : RectCorner::bottomRight);
    return Button(
               action ? action : [] {}, ZStack({background, label.transition(AnyTransition::opacity())}))
        .disabled(loading)
        .frame(std::nullopt, 50);
}

}  // namespace

view::View ZephrinButtonsPrompt::buttons() const {
    using namespace platform::view;
    if (buttonStyle == ButtonArrangement::bottomBar) {
        return HStack(
            VerticalAlignment::center, 0,
            {barHalf(true, button1Text, button1TextColor, button1Fill, button1Loading, button1Action),
             barHalf(false, button2Text, button2TextColor, button2Fill, button2Loading, button2Action)});
    }
    return VStack(HorizontalAlignment::center, 10,
                  {
                      PopupElementButton{button1Text, button1Loading, button1Fill, button1TextColor,
                                         button1Action, cornerStyle},
                      PopupElementButton{button2Text, button2Loading, button2Fill, button2TextColor,
                                         button2Action, cornerStyle},
                  })
        .padding(EdgeInsets{0, 35, 35, 35});
}

view::View ZephrinButtonsPrompt::body() const {
    using namespace platform::view;
    auto content = [prompt = *this] {
        return VStack(HorizontalAlignment::center, 25,
                      {
                          // In a stack of its own, so an empty header still gets its 90-point slot.
                          ZStack({prompt.headerImage}).frame(std::nullopt, 90).padding(Edge::horizontal, 35),
                          View(PopupElementHeadlineText{prompt.headerText, prompt.headerTextColor, 4})
                              .padding(Edge::horizontal, 35),
                          prompt.buttons(),
                      })
            .padding(Edge::top, 35);
    };
    return PopupContainer{backgroundFill, dragEnabled, dragDismissAction, backgroundTapAction, false,
                          cornerStyle,    content};
}
