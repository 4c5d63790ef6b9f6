#include "account/ResetPasswordView.h"

#include <utility>

#include "account/RegistrationChecks.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"

using namespace platform::view;

namespace {

std::string text(const char* key, const char* comment = "ResetPasswordViewController") {
    return localizedString(key, comment);
}

}  // namespace

View ResetPasswordView::body(State& state, Context& context) const {
    state.dismiss = dismissAction(context);
    state.self = context.weak(state);
    const bool busy = *state.showActivityIndicator;
    std::vector<View> label{Spacer()};
    if (busy)
        label.push_back(View(ProgressView(Color::white())).accessibilityIdentifier("reset_password_spinner"));
    label.push_back(Text(text("reset_password_reset"))
                        .font(Font::title3())
                        .fontWeight(FontWeight::medium)
                        .foregroundColor(Color::white()));
    label.push_back(Spacer());
    View button = View(Button([&state] { requestReset(state); },
                              HStack(alignment::center, std::nullopt, std::move(label))
                                  .padding()
                                  .background(Rectangle().fill(Color::rgb(0.0902, 0.6114, 0.8127)))
                                  .cornerRadius(20)))
                      .disabled(busy)
                      .accessibilityIdentifier("reset_password_reset")
                      .alert(state.showSignUpAlert.binding(), [&state] { return alertFor(state); });
    View field =
        TextField(text("reset_password_email2"),
                  bind(state.resetPasswordVM.get(), &ResetPasswordViewModel::email))
            .keyboardType(KeyboardType::emailAddress)
            .textInputAutocapitalization(TextInputAutocapitalization::never)
            .padding()
            .background(
                RoundedRectangle(5, RoundedCornerStyle::continuous).stroke(AppColor::ceruleanBlue(), 2))
            .focused(state.isFocused.binding())
            .onAppear([&state] { state.isFocused = true; })
            .accessibilityIdentifier("reset_password_email");
    return ScrollView(
               VStack(alignment::center, std::nullopt,
                      {
                          HStack(alignment::center, std::nullopt,
                                 {Text(text("reset_password_descr")).frame({}, 40), Spacer()}),
                          HStack(alignment::center, std::nullopt,
                                 {Text(text("reset_password_email")).font(Font::headline()), Spacer()}),
                          field,
                          button,
                          Spacer(),
                      })
                   .padding())
        .onTapGesture([] { dismissKeyboard(); })
        .accessibilityIdentifier("reset_password");
}

void ResetPasswordView::requestReset(State& state) {
    state.showActivityIndicator = true;
    const std::string email = state.resetPasswordVM->email.get();
    if (email.empty() || !isValidEmail(email)) {
        state.showActivityIndicator = false;
        state.activeAlert = email.empty() ? ActiveAlert::checkEmpty : ActiveAlert::checkEmail;
        state.showSignUpAlert = true;
        return;
    }
    auto weak = state.self;
    state.resetPasswordVM->resetPassword([weak](std::optional<std::int64_t> status) {
        if (auto* s = weak.get()) handleResetReply(*s, status);
    });
}

void ResetPasswordView::handleResetReply(State& state, std::optional<std::int64_t> status) {
    state.showActivityIndicator = false;
    if (status == 0) {
        state.activeAlert = ActiveAlert::emailNotExist;
        state.showSignUpAlert = true;
    } else if (status == 1) {
        state.activeAlert = ActiveAlert::emailExist;
        state.showSignUpAlert = true;
        state.resetPasswordVM->email = std::string();
    }
}

Alert ResetPasswordView::alertFor(State& state) {
    const char* title = "sign_up_check1_title";
    const char* message = "sign_up_check1_description";
    const char* comment = "SignUpView";
    std::function<void()> action = [&state] { dismissAlert(state); };
    switch (*state.activeAlert) {
        case ActiveAlert::checkEmpty:
            break;
        case ActiveAlert::checkEmail:
            title = "sign_up_check2_title";
            message = "sign_up_check2_description";
            break;
        case ActiveAlert::emailNotExist:
            title = "reset_password_send_title1";
            message = "reset_password_send_description1";
            comment = "ResetPasswordViewController";
            break;
        case ActiveAlert::emailExist:
            title = "reset_password_send_title2";
            message = "reset_password_send_description2";
            comment = "ResetPasswordViewController";
            action = [&state] { dismissAlertAndScreen(state); };
            break;
    }
    return Alert{Text(text(title, comment)),
                 Text(text(message, comment)),
                 {AlertButton::default_(Text("OK"), std::move(action))}};
}

void ResetPasswordView::dismissAlert(State& state) {
    state.showSignUpAlert = false;
}

void ResetPasswordView::dismissAlertAndScreen(State& state) {
    state.showSignUpAlert = false;
    state.dismiss();
}
