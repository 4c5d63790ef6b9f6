#pragma once

#include <optional>

#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

template <typename T>
View View::sheet(Binding<std::optional<T>> item, std::function<void()> onDismiss,
                 std::function<View(const T&)> content) const {
    Binding<bool> shown([item] { return item.get().has_value(); },
                        [item](bool value) {
                            if (!value) item.set(std::nullopt);
                        });
    return sheet(shown, std::move(onDismiss), [item, content] {
        auto value = item.get();
        return value ? content(*value) : View();
    });
}

template <typename T>
View View::focused(Binding<std::optional<T>> focus, T value) const {
    return focused(Binding<bool>([focus, value] { return focus.get() == value; },
                                 [focus, value](bool on) {
                                     if (on)
                                         focus.set(value);
                                     else if (focus.get() == value)
                                         focus.set(std::nullopt);
                                 }));
}

}  // namespace platform::view
