#include <gtest/gtest.h>

#include "SignInScreenSupport.h"
#include "account/LoginEmailView.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"

using account_testing::AppObjects;
using account_testing::settle;
using account_testing::showsAlert;
using account_testing::typeInto;
using platform::view::testing::Scene;
using Kind = LoginEmailView::ActiveAlert;

namespace {

constexpr const char* kPath = "/api/1_7/login.php";

class LoginEmailViewTest : public account_testing::ScreenTest {
  protected:
    void mount() {
        scene = std::make_unique<Scene>(app.around(LoginEmailView{}));
        scene->runUntilIdle();
    }
    LoginEmailView::State& state() { return scene->state<LoginEmailView>(); }

    void fill(const std::string& email, const std::string& password) {
        if (!email.empty()) typeInto(*scene, "login_email_field", email);
        if (!password.empty()) typeInto(*scene, "login_password_field", password);
        scene->runUntilIdle();
    }
    void press() {
        const auto* button = scene->findIdentifier("email_login");
        ASSERT_NE(button, nullptr) << scene->dump();
        scene->tap(button);
        scene->runUntilIdle();
    }
    // Presses the button and waits for the sign-in's end.
    void signIn(const std::string& email, const std::string& password) {
        fill(email, password);
        press();
        ASSERT_TRUE(settle(*scene, [&] { return !*state().showActivityIndicator; })) << scene->dump();
    }
    void registerAccount(const std::string& email, const std::string& password) {
        auto reply = devserver().post("api/1_7/register.php",
                                      "name=Ann&surname=Lee&email=" + email + "&password=" + password);
        ASSERT_EQ(reply.body, R"({"response":1})");
    }
    static std::string text(const char* key, const char* comment) { return localizedString(key, comment); }

    AppObjects app;
    std::unique_ptr<Scene> scene;
};

}  // namespace

TEST_F(LoginEmailViewTest, EmptyFieldsComeBeforeThePatternAndNeitherSendsAnything) {
    struct Case {
        std::string email, password;
        Kind alert;
    };
    const Case cases[] = {
        {"", "", Kind::checkEmpty},
        {"ann@example.com", "", Kind::checkEmpty},
        {"", "secret", Kind::checkEmpty},
        {"   ", "secret", Kind::checkEmail},  // blanks are content
        {" ann@example.com", "secret", Kind::checkEmail},
        {"ann@example", "secret", Kind::checkEmail},
    };
    for (const auto& c : cases) {
        mount();
        fill(c.email, c.password);
        const auto before = requestsTo("login.php");
        press();
        EXPECT_FALSE(*state().showActivityIndicator) << c.email;
        EXPECT_TRUE(*state().showSignUpAlert) << c.email;
        EXPECT_EQ(*state().activeAlert, c.alert) << c.email;
        const char* title = c.alert == Kind::checkEmpty ? "sign_up_check1_title" : "sign_up_check2_title";
        EXPECT_TRUE(showsAlert(*scene, text(title, "SignUpView"))) << c.email << scene->dump();
        account_testing::settleFor(*scene, std::chrono::milliseconds(50));
        EXPECT_EQ(requestsTo("login.php"), before) << c.email;
    }
}

TEST_F(LoginEmailViewTest, WrongCredentialsShowTheirAlertAndKeepWhatWasTyped) {
    registerAccount("ann%40example.com", "Ab1%26x%3Dy");
    mount();
    signIn("ann@example.com", "Ab1&x=z");
    EXPECT_EQ(*state().activeAlert, Kind::invalidLogin);
    EXPECT_TRUE(showsAlert(*scene, text("email_invalid_login_title", "EmailLoginView")));
    scene->tap(scene->findText(platform::view::localizedText("OK")));
    scene->runUntilIdle();
    EXPECT_FALSE(*state().showSignUpAlert);
    EXPECT_FALSE(scene->findIdentifier(platform::view::presentation::kAlertIdentifier));
    EXPECT_EQ(state().emailLoginVM->email.get(), "ann@example.com");
    EXPECT_EQ(state().emailLoginVM->password.get(), "Ab1&x=z");
    EXPECT_FALSE(app.store->emailLogin.get());

    // The button works again, and the right password (with "&" and "=") signs in.
    typeInto(*scene, "login_password_field", "");
    for (int i = 0; i < 7; ++i) scene->deleteBackward();
    app.recordStore();
    signIn("", "Ab1&x=y");
    EXPECT_FALSE(*state().showSignUpAlert);
    EXPECT_EQ(state().emailLoginVM->email.get(), "");
    EXPECT_EQ(state().emailLoginVM->password.get(), "");
    const auto id = std::to_string(*state().emailLoginVM->emailLoginResponse->id);
    EXPECT_EQ(app.changes,
              (std::vector<std::string>{"idUser=" + id, "appleLogin=0", "laterLogin=0", "emailLogin=1"}));
    EXPECT_EQ(platform::core::UserDefaults::standard().integer("id_user"), std::stoll(id));
}

TEST_F(LoginEmailViewTest, WhileWaitingTheButtonSpinsAndTakesNoSecondTap) {
    mount();
    fill("ann@example.com", "   ");  // a password of blanks is sent
    pressTwiceWhileWaiting(
        *scene, "login.php", [&] { press(); }, [&] { return *state().showActivityIndicator; });
    EXPECT_EQ(*state().activeAlert, Kind::invalidLogin);
}

TEST_F(LoginEmailViewTest, EveryOtherOutcomeEndsTheWaitWithoutSigningIn) {
    struct Case {
        const char* body;
        bool alert;
        Kind kind;
    };
    const Case cases[] = {
        {R"({"response":2,"id":12})", true, Kind::userNotActive},
        {R"({"response":1,"name":"Ann"})", true, Kind::invalidLogin},  // a success without a user
        {R"({"response":5})", false, Kind::checkEmpty},
        {"html", false, Kind::checkEmpty},
        {"drop", false, Kind::checkEmpty},
    };
    for (const auto& c : cases) {
        answerOnce(kPath, c.body);
        mount();
        app.recordStore();
        signIn("ann@example.com", "secret");
        EXPECT_EQ(*state().showSignUpAlert, c.alert) << c.body;
        if (c.alert) {
            EXPECT_EQ(*state().activeAlert, c.kind) << c.body;
        }
        EXPECT_EQ(state().emailLoginVM->email.get(), "ann@example.com") << c.body;
        EXPECT_TRUE(app.changes.empty()) << c.body;
        EXPECT_TRUE(account_testing::signInKeys().empty()) << c.body;
    }
}

TEST_F(LoginEmailViewTest, RecoveryAndRegistrationArePushedInsideTheSheetWithTheirTitles) {
    mount();
    EXPECT_NE(scene->findText(text("login_access_email", "LoginView")), nullptr);
    struct Link {
        const char* identifier;
        const char* title;
    };
    for (const Link link :
         {Link{"email_forgot_password", "reset_password_title"}, Link{"email_sign_up2", "email_sign_up2"}}) {
        scene->tap(scene->findIdentifier(link.identifier));
        scene->runUntilIdle();
        EXPECT_NE(scene->findText(text(link.title, "LoginView")), nullptr)
            << link.identifier << scene->dump();
        EXPECT_EQ(scene->findIdentifier("email_login"), nullptr);
        ASSERT_TRUE(scene->goBack());
        scene->runUntilIdle();
        EXPECT_NE(scene->findIdentifier("email_login"), nullptr);
    }
}
