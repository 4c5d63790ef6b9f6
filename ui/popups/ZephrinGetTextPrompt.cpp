#include "ui/popups/ZephrinGetTextPrompt.h"

#include "ui/popups/PopupContainer.h"
#include "ui/popups/PopupElementButton.h"
#include "ui/popups/PopupElementHeadlineText.h"
#include "ui/popups/PopupElementTextField.h"

namespace view = platform::view;

view::View ZephrinGetTextPrompt::body() const {
    using namespace platform::view;
    auto content = [prompt = *this] {
        return VStack(
                   HorizontalAlignment::center, 25,
                   {
                       ZStack({prompt.headerImage}).frame(std::nullopt, 90),
                       PopupElementHeadlineText{prompt.headerText, prompt.headerTextColor, 4},
                       View(PopupElementTextField{prompt.textFieldInput, prompt.textFieldPlaceholderText,
                                                  prompt.textFieldTextColor, prompt.textFieldKeyboardType,
                                                  prompt.textFieldOnChangeState, prompt.textFieldOnChangeText,
                                                  prompt.textFieldOnCommitText})
                           .padding(EdgeInsets{0, 10, 10, 10}),
                       PopupElementButton{prompt.buttonText, prompt.buttonLoading, prompt.buttonFill,
                                          prompt.buttonTextColor, prompt.buttonAction, prompt.cornerStyle},
                   })
            .padding(35);
    };
    return PopupContainer{backgroundFill, dragEnabled, dragDismissAction, backgroundTapAction, true,
                          cornerStyle,    content};
}
