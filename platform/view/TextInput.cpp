// Text entry: fields bound to strings, the one keyboard, focus and submit, the search field.
#include "platform/view/TextInput.h"

#include <cctype>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/Button.h"
#include "platform/view/Image.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/Text.h"

namespace platform::view {

namespace {

struct KeyboardTypeKey {
    using Value = KeyboardType;
    static Value defaultValue() { return KeyboardType::default_; }
};
struct ContentTypeKey {
    using Value = TextContentType;
    static Value defaultValue() { return TextContentType::none; }
};
struct AutocapitalizationKey {
    using Value = TextInputAutocapitalization;
    static Value defaultValue() { return TextInputAutocapitalization::sentences; }
};
struct SubmitKey {
    using Value = std::function<void()>;
    static Value defaultValue() { return {}; }
};
struct FocusKey {
    using Value = std::optional<Binding<bool>>;
    static Value defaultValue() { return std::nullopt; }
};

// What a capitalisation mode makes of a letter typed after `before`.
char capitalised(char c, const std::string& before, TextInputAutocapitalization mode) {
    auto upper = [](char ch) { return char(std::toupper(static_cast<unsigned char>(ch))); };
    switch (mode) {
        case TextInputAutocapitalization::never:
            return c;
        case TextInputAutocapitalization::characters:
            return upper(c);
        case TextInputAutocapitalization::words:
            return before.empty() || before.back() == ' ' ? upper(c) : c;
        case TextInputAutocapitalization::sentences: {
            auto end = before.find_last_not_of(' ');
            if (end == std::string::npos) return upper(c);
            const char last = before[end];
            return (last == '.' || last == '!' || last == '?') && end + 1 < before.size() ? upper(c) : c;
        }
    }
    return c;
}

// Where an empty field's caret stands on its placeholder: where typing starts.
Alignment caretPlace(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::leading:
            return alignment::leading;
        case TextAlignment::trailing:
            return alignment::trailing;
        default:
            return alignment::center;
    }
}

struct TextFieldView {
    std::string placeholderKey;
    Binding<std::string> text;
    bool secure = false;
    bool verbatimPlaceholder = false;

    struct State : ViewState {
        view::State<bool> focused{this, false};
        std::shared_ptr<TextInput::Field> field = std::make_shared<TextInput::Field>();
    };

    View body(State& state, Context& context) const {
        const auto& env = context.environment();
        auto& field = *state.field;
        auto text = this->text;
        field.get = [text] { return text.get(); };
        field.set = [text](std::string value) { text.set(std::move(value)); };
        field.submit = env.get<SubmitKey>();
        field.autocapitalization = env.get<AutocapitalizationKey>();
        field.keyboard = env.get<KeyboardTypeKey>();
        field.contentType = env.get<ContentTypeKey>();
        field.secure = secure;
        auto focus = env.get<FocusKey>();
        field.focusChanged = [&state, focus](bool on) {
            state.focused = on;
            if (focus && focus->get() != on) focus->set(on);
        };
        std::weak_ptr<TextInput::Field> weak = state.field;
        // The focus flag moves the focus, after the render. A field that loses it resigns a
        // turn later, so focus moving to another field keeps the keyboard up.
        if (focus && focus->get() != TextInput::shared().isFocused(field)) {
            if (focus->get()) {
                context.node().runAfterRender([weak] {
                    if (auto f = weak.lock()) TextInput::shared().focus(f);
                });
            } else {
                core::mainAsync([weak, focus] {
                    auto f = weak.lock();
                    if (f && !focus->get()) TextInput::shared().resign(*f);
                });
            }
        }
        const std::string value = text.get();
        std::string drawn = value;
        if (secure) {
            drawn.clear();
            for (std::size_t i = 0; i < value.size(); ++i) drawn += "\u2022";
        }
        View placeholder = verbatimPlaceholder ? Text(placeholderKey) : Text(placeholderKey.c_str());
        const TextAlignment alignment = env.multilineTextAlignment;
        View caret = Rectangle().fill(Color::blue()).frame(2, 20).accessibilityIdentifier(kCaretIdentifier);
        std::vector<View> line;
        if (alignment != TextAlignment::leading) line.push_back(Spacer(0));
        if (value.empty()) {
            // The caret stands where the first character will go, over the placeholder.
            View shown = placeholder.foregroundColor(Color::gray());
            if (*state.focused) shown = shown.overlay(caret, caretPlace(alignment));
            line.push_back(shown);
        } else {
            line.push_back(Text(drawn));
            if (*state.focused) line.push_back(caret);
        }
        if (alignment != TextAlignment::trailing) line.push_back(Spacer(0));
        return HStack(alignment::center, 0, line)
            .frame({.minHeight = 22})
            .contentShape(Rectangle())
            .onTapGesture([weak] {
                if (auto f = weak.lock()) TextInput::shared().focus(f);
            })
            .onDisappear([weak] {
                if (auto f = weak.lock()) TextInput::shared().resign(*f);
            });
    }
};

struct SearchField {
    View content;
    Binding<std::string> text;
    std::optional<Binding<bool>> isPresented;
    std::string promptKey;

    struct State : ViewState {
        view::State<bool> presented{this, false};
    };

    View body(State& state, Context&) const {
        Binding<bool> presented = isPresented ? *isPresented : state.presented.binding();
        auto text = this->text;
        std::vector<View> bar{HStack(alignment::center, 6,
                                     {Image::systemName("magnifyingglass").foregroundColor(Color::gray()),
                                      TextField(promptKey.c_str(), text)
                                          .textInputAutocapitalization(TextInputAutocapitalization::never)
                                          .focused(presented)})
                                  .padding(EdgeInsets{7, 8, 7, 8})
                                  .background(RoundedRectangle(10).fill(Color::gray().opacity(0.12)))};
        if (presented.get())
            bar.push_back(Button(
                [text, presented] {
                    text.set("");
                    presented.set(false);
                    dismissKeyboard();
                },
                Text(platformText("Cancel"))));
        return VStack(alignment::leading, 0,
                      {HStack(alignment::center, 8, bar).padding(EdgeInsets{4, 16, 8, 16}), content});
    }
};

}  // namespace

TextInput& TextInput::shared() {
    static TextInput input;
    return input;
}

void TextInput::focus(const std::shared_ptr<Field>& field) {
    auto current = focused_.lock();
    if (current == field) return;
    focused_ = field;
    if (current && current->focusChanged) current->focusChanged(false);
    if (field->focusChanged) field->focusChanged(true);
    if (!keyboardShown_) {
        keyboardShown_ = true;
        core::NotificationCenter::defaultCenter().post(
            core::NotificationCenter::keyboardWillShow,
            {{std::string(core::NotificationCenter::keyboardHeightKey), kKeyboardHeight}});
    }
}

void TextInput::resign() {
    auto current = focused_.lock();
    focused_.reset();
    if (current && current->focusChanged) current->focusChanged(false);
    if (keyboardShown_) {
        keyboardShown_ = false;
        core::NotificationCenter::defaultCenter().post(
            core::NotificationCenter::keyboardWillHide,
            {{std::string(core::NotificationCenter::keyboardHeightKey), 0}});
    }
}

void TextInput::resign(const Field& field) {
    if (isFocused(field)) resign();
}

void TextInput::insertText(const std::string& text) {
    auto field = focused_.lock();
    if (!field || !field->get) return;
    std::string value = field->get();
    for (char c : text) value += field->secure ? c : capitalised(c, value, field->autocapitalization);
    field->set(value);
}

void TextInput::deleteBackward() {
    auto field = focused_.lock();
    if (!field || !field->get) return;
    std::string value = field->get();
    if (value.empty()) return;
    // One character: drop the UTF-8 continuation bytes with their lead byte.
    std::size_t cut = value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    field->set(value.substr(0, cut));
}

void TextInput::submit() {
    auto field = focused_.lock();
    if (field && field->submit) field->submit();
}

View TextField(const char* placeholderKey, Binding<std::string> text) {
    return TextFieldView{placeholderKey, std::move(text), false};
}

View TextField(std::string verbatimPlaceholder, Binding<std::string> text) {
    return TextFieldView{std::move(verbatimPlaceholder), std::move(text), false, true};
}

View SecureField(const char* placeholderKey, Binding<std::string> text) {
    return TextFieldView{placeholderKey, std::move(text), true};
}

View View::keyboardType(KeyboardType type) const {
    return environment([type](EnvironmentValues& e) { e.set<KeyboardTypeKey>(type); });
}
View View::textContentType(TextContentType type) const {
    return environment([type](EnvironmentValues& e) { e.set<ContentTypeKey>(type); });
}
View View::textInputAutocapitalization(TextInputAutocapitalization mode) const {
    return environment([mode](EnvironmentValues& e) { e.set<AutocapitalizationKey>(mode); });
}
View View::onSubmit(std::function<void()> action) const {
    return environment([action](EnvironmentValues& e) { e.set<SubmitKey>(action); });
}
View View::focused(Binding<bool> isFocused) const {
    return environment([isFocused](EnvironmentValues& e) { e.set<FocusKey>(isFocused); });
}
View View::searchable(Binding<std::string> text, Binding<bool> isPresented, const char* promptKey) const {
    return SearchField{*this, std::move(text), std::move(isPresented), promptKey};
}
View View::searchable(Binding<std::string> text, Binding<bool> isPresented, bool,
                      const char* promptKey) const {
    return searchable(std::move(text), std::move(isPresented), promptKey);
}
View View::searchable(Binding<std::string> text, const char* promptKey) const {
    return SearchField{*this, std::move(text), std::nullopt, promptKey};
}

}  // namespace platform::view
