#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "account/ResetPasswordViewModel.h"
#include "platform/view/Views.h"

// The password-recovery page, pushed from the e-mail sign-in screen, which gives it its title
// ("reset_password_title"): an explanation, the e-mail field (focused on appear) and the reset
// button. An empty or malformed address is refused on the device; a well-formed one is sent as
// typed, with a spinner in the disabled button until the answer. An account with the address
// empties the field and shows an alert whose button closes the page; none shows an alert and
// keeps the address. Without a usable answer the spinner stops and the button comes back, with
// no alert. Writes no app state.
struct ResetPasswordView {
    enum class ActiveAlert { checkEmpty, checkEmail, emailNotExist, emailExist };

    struct State : platform::view::ViewState {
        platform::view::State<bool> showActivityIndicator{this, false};
        platform::view::State<bool> showSignUpAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkEmpty};
        // Kept with the page, so that a re-render of the sign-in screen keeps the typed address.
        platform::view::StateObject<ResetPasswordViewModel> resetPasswordVM{this};
        platform::view::State<bool> isFocused{this, false};
        // Taken at every render.
        platform::view::DismissAction dismiss;
        platform::view::WeakState<State> self;
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    static void requestReset(State& state);
    static void handleResetReply(State& state, std::optional<std::int64_t> status);
    static platform::view::Alert alertFor(State& state);
    static void dismissAlert(State& state);
    static void dismissAlertAndScreen(State& state);
};
