#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

// A popup is named by its own view type: two names match only when they are
// the same type. `zephrinPopupType<ButtonsPrompt>()` names the review prompt.
using ZephrinPopupType = std::type_index;

template <typename Popup>
ZephrinPopupType zephrinPopupType() {
    return std::type_index(typeid(Popup));
}

// The four popup views of the module; a popup's body is one of them. Each of
// the four declares its kind as `static constexpr ZephrinPopupKind zephrinKind`.
enum class ZephrinPopupKind { buttonsPrompt, getTextPrompt, messagePrompt, messageBanner };

// The view type a popup's body produces, and its kind when that type is one of
// the module's popup views. A popup declares its body type as
// `using Content = ZephrinButtonsPrompt;`; a popup without one counts as a
// plain view.
struct ZephrinContentType {
    std::type_index type;
    std::optional<ZephrinPopupKind> kind;

    template <typename Popup>
    static ZephrinContentType of() {
        if constexpr (requires { typename Popup::Content; }) {
            using Content = typename Popup::Content;
            if constexpr (requires { Content::zephrinKind; })
                return {std::type_index(typeid(Content)), ZephrinPopupKind{Content::zephrinKind}};
            else
                return {std::type_index(typeid(Content)), std::nullopt};
        } else {
            return {std::type_index(typeid(void)), std::nullopt};
        }
    }
};

// The type's name without namespaces or generic arguments, as a reader spells
// it: "ButtonsPrompt".
std::string zephrinTypeName(const ZephrinPopupType& type);
