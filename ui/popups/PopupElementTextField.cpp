#include "ui/popups/PopupElementTextField.h"

#include "ui/popups/PopupElementDividerLine.h"
#include "ui/popups/ZephrinFonts.h"

namespace view = platform::view;

view::View PopupElementTextField::body(State& state, view::Context&) const {
    using namespace platform::view;
    // Every write to the text is followed by the change callback.
    Binding<std::string> text([input = textFieldInput] { return input.get(); },
                              [input = textFieldInput, changed = onChangeText](std::string value) {
                                  input.set(std::move(value));
                                  if (changed) changed();
                              });
    // The field reports focus changes through this binding; it may outlive this view.
    Binding<bool> editing([flag = state.editing.binding()] { return flag.get(); },
                          [flag = state.editing.binding(), report = onChangeState](bool now) {
                              if (flag.get() == now) return;
                              flag.set(now);
                              if (report) report(now);
                          });
    return VStack(HorizontalAlignment::center, 5,
                  {
                      TextField(textFieldPlaceholderText, text)
                          .font(ZephrinFonts::popupBodyFont())
                          .multilineTextAlignment(TextAlignment::center)
                          .lineLimit(1)
                          .foregroundColor(textColor)
                          .keyboardType(keyboardType)
                          .focused(editing)
                          .onSubmit([commit = onCommitText] {
                              if (commit) commit();
                          })
                          .accessibilityIdentifier("popup_text_field"),
                      PopupElementDividerLine{Color::gray()},
                  });
}
