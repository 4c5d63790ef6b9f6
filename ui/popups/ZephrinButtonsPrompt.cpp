#include "ui/popups/ZephrinButtonsPrompt.h"

#include "ui/popups/PopupContainer.h"
#include "ui/popups/PopupElementButton.h"
#include "ui/popups/PopupElementButtonBar.h"
#include "ui/popups/PopupElementHeadlineText.h"

namespace view = platform::view;

view::View ZephrinButtonsPrompt::buttons() const {
    using namespace platform::view;
    if (buttonStyle == ButtonArrangement::bottomBar) {
        // Unpadded: the bar spans the card and forms its bottom edge.
        return PopupElementButtonBar{button1Text,    button1TextColor, button1Fill,      button1Loading,
                                     button1Action,  button2Text,      button2TextColor, button2Fill,
                                     button2Loading, button2Action};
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
