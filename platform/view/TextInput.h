#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

enum class KeyboardType { default_, asciiCapable, emailAddress, numberPad, decimalPad, phonePad, URL };
enum class TextContentType {
    none,
    givenName,
    familyName,
    username,
    emailAddress,
    password,
    newPassword,
    oneTimeCode
};
enum class TextInputAutocapitalization { never, words, sentences, characters };

// A one-line text entry bound to a string. Tapping it focuses it (the keyboard shows); typing
// goes to the focused field; return runs the `.onSubmit` action above it. A secure field shows
// dots. The keyboard type, content type and capitalisation come from modifiers above it.
//
//     TextField("login_email", bind(model, &Model::email))
//         .keyboardType(KeyboardType::emailAddress).textInputAutocapitalization(TextInputAutocapitalization::never)
//         .focused(state.emailFocused.binding()).onSubmit([&state] { state.passwordFocused = true; })
View TextField(const char* placeholderKey, Binding<std::string> text);
// The same with a placeholder shown as it is (not looked up). The field's line follows the
// environment's `multilineTextAlignment` (leading unless set).
View TextField(std::string verbatimPlaceholder, Binding<std::string> text);
View SecureField(const char* placeholderKey, Binding<std::string> text);
// The focused field's caret: after its text, or where typing starts on an empty field's
// placeholder (its leading edge, its middle or its trailing edge by the line's alignment).
inline constexpr const char* kCaretIdentifier = "textField.caret";

// The keyboard and the field it types into; one for the whole app, main thread only. Focusing
// a field when none was focused posts "keyboard will show" with the keyboard's height on the
// default notification centre; resigning the last posts "keyboard will hide".
class TextInput {
  public:
    struct Field {
        std::function<std::string()> get;
        std::function<void(std::string)> set;
        std::function<void()> submit;
        std::function<void(bool)> focusChanged;
        TextInputAutocapitalization autocapitalization = TextInputAutocapitalization::sentences;
        KeyboardType keyboard = KeyboardType::default_;
        TextContentType contentType = TextContentType::none;
        bool secure = false;
    };
    static constexpr double kKeyboardHeight = 291;

    static TextInput& shared();

    void focus(const std::shared_ptr<Field>& field);
    // Ends editing wherever it is (the keyboard goes away).
    void resign();
    void resign(const Field& field);
    bool isFocused(const Field& field) const { return focused_.lock().get() == &field; }
    std::shared_ptr<Field> focused() const { return focused_.lock(); }
    bool isKeyboardShown() const { return keyboardShown_; }

    // Keys: text typed (capitalised as the field asks), backspace, return.
    void insertText(const std::string& text);
    void deleteBackward();
    void submit();

  private:
    std::weak_ptr<Field> focused_;
    bool keyboardShown_ = false;
};

// Dismisses the keyboard from anywhere.
inline void dismissKeyboard() {
    TextInput::shared().resign();
}

}  // namespace platform::view
