#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/view/Component.h"
#include "platform/view/View.h"

namespace platform::view {

// A button of an alert or a confirmation dialog. Tapping it first clears the presenting flag,
// then runs the action.
struct AlertButton {
    enum class Role { normal, cancel, destructive };
    View label;
    Role role = Role::normal;
    std::function<void()> action = {};

    static AlertButton default_(View label, std::function<void()> action = {}) {
        return {std::move(label), Role::normal, std::move(action)};
    }
    static AlertButton cancel(std::function<void()> action = {});
    static AlertButton cancel(View label, std::function<void()> action = {}) {
        return {std::move(label), Role::cancel, std::move(action)};
    }
    static AlertButton destructive(View label, std::function<void()> action = {}) {
        return {std::move(label), Role::destructive, std::move(action)};
    }
};

// An alert: a title, an optional message and its buttons (one "OK" when none is given).
struct Alert {
    View title;
    std::optional<View> message = std::nullopt;
    std::vector<AlertButton> buttons = {};
};

enum class Visibility { automatic, visible, hidden };

namespace presentation {
// Where a sheet's card starts below the top of the window, in points.
inline constexpr double kSheetTopInset = 44;
// The part of its height a sheet must be pulled down to close.
inline constexpr double kSwipeDismissFraction = 0.3;
// The identifiers of the presented containers, for tests.
inline constexpr const char* kSheetIdentifier = "presentation.sheet";
inline constexpr const char* kCoverIdentifier = "presentation.cover";
inline constexpr const char* kAlertIdentifier = "presentation.alert";
inline constexpr const char* kDialogIdentifier = "presentation.dialog";
}  // namespace presentation

}  // namespace platform::view
