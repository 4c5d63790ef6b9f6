#include "account/LoginView.h"

#include "account/LoginEmailView.h"
#include "account/SignInForm.h"
#include "account/SignUpWithAppleView.h"
#include "maps/LoginMapViewController.h"
#include "platform/core/Settings.h"
#include "platform/net/URL.h"
#include "platform/system/URLOpener.h"
#include "state/LocalizedString.h"
#include "state/NetworkMonitor.h"
#include "state/Store.h"
#include "state/UserSettings.h"

using namespace platform::view;

namespace {

std::string text(const char* key) {
    return localizedString(key, "LoginView");
}

// Opens a legal page outside the app: the legal-pages host, the page, the product's document
// number (the settings tab's terms and privacy pages use the same addresses). An address that does
// not parse opens nothing.
void openLegalPage(const std::string& page) {
    using platform::core::Settings;
    const std::string address =
        Settings::value("LEGAL_PAGES_URL") + page + "/" + Settings::value("LEGAL_DOCUMENT_NUMBER");
    if (!platform::net::URL::parse(address)) return;
    platform::system::URLOpener::shared().open(address);
}

// The terms and privacy footer: one centred paragraph whose links, in light grey and underlined,
// open their pages; its lines break between words wherever they fall, in every language, inside
// the standard inset from the screen's edges.
View footer() {
    const Color grey = Color::rgb(0.8374, 0.8374, 0.8374);
    auto link = [&grey](const char* key, void (*open)(), const char* identifier) {
        return TextRun{text(key), grey, true, open, identifier};
    };
    return Text({{text("login_terms_privacy_descr1") + " " + text("login_terms_privacy_descr2")},
                 link("login_terms_privacy_descr3", LoginView::openTerms, "login_terms"),
                 {" " + text("login_terms_privacy_descr4")},
                 link("login_terms_privacy_descr5", LoginView::openPrivacyPolicy, "login_privacy"),
                 {text("login_terms_privacy_descr6")}})
        .font(Font::footnote())
        .bold()
        .foregroundColor(Color::white())
        .lineLimit(std::nullopt)
        .multilineTextAlignment(TextAlignment::center)
        .padding(Edge::horizontal);
}

}  // namespace

LoginView::Screen LoginView::screen(State& state, std::shared_ptr<UserSettings> settings,
                                    std::shared_ptr<Store> store) {
    return {state.showEmailLogin.binding(),
            state.disableLoginLaterButton.binding(),
            state.showSignUpAlert.binding(),
            state.activeAlert.binding(),
            state.appleRegisterVM.get(),
            state.laterLoginVM.get(),
            std::move(settings),
            std::move(store)};
}

void LoginView::openEmailLogin(const Screen& screen) {
    screen.showEmailLogin.set(!screen.showEmailLogin.get());
}

void LoginView::registerWithApple(const Screen& screen) {
    screen.appleRegisterVM->registerAppleUser([screen](bool signedIn) { appleLoginDone(screen, signedIn); });
}

void LoginView::appleLoginDone(const Screen& screen, bool signedIn) {
    if (!signedIn) {
        // The backend accepted the provider's user but named no account: nobody is signed in.
        screen.activeAlert.set(ActiveAlert::invalidLogin);
        screen.showSignUpAlert.set(true);
        return;
    }
    if (!screen.store) return;
    screen.store->idUser = screen.appleRegisterVM->appleRegisterResponse->id.value_or(0);
    screen.store->emailLogin = false;
    screen.store->laterLogin = false;
    screen.store->appleLogin = true;
}

void LoginView::loginLater(const Screen& screen) {
    if (!screen.store) return;
    screen.disableLoginLaterButton.set(true);
    screen.laterLoginVM->code = screen.store->uuId.get();
    screen.laterLoginVM->laterLogin(
        [screen](std::optional<std::int64_t> result) { laterLoginDone(screen, result); });
}

void LoginView::laterLoginDone(const Screen& screen, std::optional<std::int64_t> result) {
    if (!result) return screen.disableLoginLaterButton.set(false);  // no answer: the button works again
    switch (*result) {
        case 0:
            screen.activeAlert.set(ActiveAlert::invalidLogin);
            screen.showSignUpAlert.set(true);
            screen.disableLoginLaterButton.set(false);
            return;
        case 1:
            if (screen.settings) screen.settings->logOutUnregisteredUser = false;
            screen.showSignUpAlert.set(false);
            if (!screen.store) return;
            screen.store->idUser = screen.laterLoginVM->laterLoginResponse->id.value_or(0);
            screen.store->appleLogin = false;
            screen.store->emailLogin = false;
            screen.store->laterLogin = true;
            return;
        case 2:
            screen.activeAlert.set(ActiveAlert::userNotActive);
            screen.showSignUpAlert.set(true);
            return;
        default:
            return;
    }
}

void LoginView::back(const Screen& screen) {
    if (screen.store) screen.store->hasLaunchedOnce = false;
}

void LoginView::openTerms() {
    openLegalPage("terms-and-conditions");
}

void LoginView::openPrivacyPolicy() {
    openLegalPage("privacy-policy");
}

void LoginView::dismissAlert(const Screen& screen) {
    screen.showSignUpAlert.set(false);
}

Alert LoginView::alert(const Screen& screen, ActiveAlert kind) {
    auto done = [screen] { dismissAlert(screen); };
    switch (kind) {
        case ActiveAlert::checkEmpty:
            return SignInForm::alert(localizedString("sign_up_check1_title", "SignUpView"),
                                     localizedString("sign_up_check1_description", "SignUpView"), done);
        case ActiveAlert::checkEmail:
            return SignInForm::alert(localizedString("sign_up_check2_title", "SignUpView"),
                                     localizedString("sign_up_check2_description", "SignUpView"), done);
        case ActiveAlert::invalidLogin:
            return SignInForm::alert(localizedString("email_invalid_login_title", "EmailLoginView"),
                                     localizedString("email_invalid_login_description", "EmailLoginView"),
                                     done);
        case ActiveAlert::userNotActive:
            break;
    }
    return SignInForm::alert(localizedString("email_not_active_title", "EmailLoginView"),
                             localizedString("email_not_active_description", "EmailLoginView"), done);
}

View LoginView::body(State& state, Context& context) const {
    auto networkMonitor = context.environmentObject<NetworkMonitor>();
    const Screen screen = LoginView::screen(state, context.environmentObject<UserSettings>(),
                                            context.environmentObject<Store>());
    const bool connected = networkMonitor && networkMonitor->isConnected;
    const ActiveAlert kind = *state.activeAlert;
    auto& apple = state.appleRegisterVM.get();

    auto appleButton = View(SignUpWithAppleView{bind(apple, &AppleRegisterViewModel::apple_user),
                                                bind(apple, &AppleRegisterViewModel::apple_name),
                                                bind(apple, &AppleRegisterViewModel::apple_surname),
                                                bind(apple, &AppleRegisterViewModel::apple_email),
                                                [screen] { registerWithApple(screen); }})
                           .frame(300, 50)
                           .cornerRadius(20);
    auto emailButton = Button([screen] { openEmailLogin(screen); }, Text(text("login_access_email"))
                                                                        .font(Font::title3())
                                                                        .lineLimit(1)
                                                                        .minimumScaleFactor(0.7)
                                                                        .fontWeight(FontWeight::medium)
                                                                        .foregroundColor(Color::white())
                                                                        .frame(300, 50)
                                                                        .background(SignInForm::buttonBlue())
                                                                        .cornerRadius(20))
                           .sheet(state.showEmailLogin.binding(), [] { return View(LoginEmailView{}); })
                           .accessibilityIdentifier("login_access_email");
    auto laterButton =
        Button([screen] { loginLater(screen); }, Text(text("login_access_later"))
                                                     .font(Font::title3())
                                                     .lineLimit(1)
                                                     .minimumScaleFactor(0.7)
                                                     .fontWeight(FontWeight::medium)
                                                     .foregroundColor(Color::black())
                                                     .frame(300, 50)
                                                     .background(Color::white())
                                                     .cornerRadius(20))
            .disabled(*state.disableLoginLaterButton)
            .alert(state.showSignUpAlert.binding(), [screen, kind] { return alert(screen, kind); })
            .accessibilityIdentifier("login_access_later");
    auto backButton =
        Button([screen] { back(screen); },
               SignInForm::underlined(
                   Text(text("login_back")).font(Font::subheadline()).bold().foregroundColor(Color::white()),
                   Color::white()))
            .padding()
            .accessibilityIdentifier("login_back");
    // Two blank lines under the footer.
    auto footerBlock = VStack(alignment::center, std::nullopt, {footer(), Text(" "), Text(" ")});

    return ZStack({
        If(connected, View(LoginMapView{}), Rectangle().fill(Color::gray())).ignoresSafeArea(),
        VStack(alignment::center, 20, {appleButton, emailButton, laterButton}),
        VStack({Spacer(), backButton, footerBlock}),
    });
}
