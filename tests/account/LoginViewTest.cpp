#include <gtest/gtest.h>

#include <sstream>

#include "SignInScreenSupport.h"
#include "account/LoginEmailView.h"
#include "account/LoginView.h"
#include "maps/LoginMapViewController.h"
#include "platform/core/Console.h"
#include "platform/system/OpenIDAuthorizer.h"
#include "platform/system/OpenIDMessages.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"
#include "support/InMemoryKeychain.h"
#include "support/ScriptedBrowser.h"

using account_testing::AppObjects;
using account_testing::settle;
using account_testing::showsAlert;
using platform::core::UserDefaults;
using platform::view::testing::Scene;
using testing_support::ScriptedBrowser;
using Kind = LoginView::ActiveAlert;
using Changes = std::vector<std::string>;

namespace {

constexpr const char* kSampleUser = "000417.7c3e0f1a9b2d4e58a6c1b0d9e8f7a6b5.1024";
constexpr const char* kDeviceCode = "0f8fad5b-d9cb-469f-a165-70867728950e";

// An opener that only writes down what it was asked to open.
struct RecordingOpener final : platform::system::URLOpener {
    bool canOpenURL(const std::string&) const override { return true; }
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class LoginViewTest : public account_testing::ScreenTest {
  protected:
    void SetUp() override {
        DevserverTest::SetUp();
        platform::core::Settings::set("SIGN_IN_ISSUER", devserver().baseUrl() + "oidc");
        platform::core::Settings::set("SIGN_IN_CLIENT_ID", "com.quillmoss.Stratovane");
        platform::system::IdentityAuthorizer::install(std::make_shared<platform::system::OpenIDAuthorizer>());
        platform::system::URLOpener::install(browser);
        platform::system::Keychain::install(keychain);
        app.store->uuId = kDeviceCode;
        app.store->hasLaunchedOnce = true;
        app.settings->logOutUnregisteredUser = true;
    }
    void TearDown() override {
        browser->finish();
        platform::system::IdentityAuthorizer::install(nullptr);
        platform::system::URLOpener::install(nullptr);
        platform::system::Keychain::install(nullptr);
    }

    void mount() {
        scene = std::make_unique<Scene>(app.around(LoginView{}));
        scene->runUntilIdle();
    }
    LoginView::State& state() { return scene->state<LoginView>(); }
    void tap(const char* identifier) {
        const auto* node = scene->findIdentifier(identifier);
        ASSERT_NE(node, nullptr) << identifier << "\n" << scene->dump();
        scene->tap(node);
        scene->runUntilIdle();
    }
    // Taps the later-login button and waits until the request has been answered.
    void loginLater() {
        const auto before = requestsTo("login_later.php");
        tap("login_access_later");
        ASSERT_TRUE(settle(*scene, [&] { return requestsTo("login_later.php") > before; }));
        account_testing::settleFor(*scene, std::chrono::milliseconds(150));
    }
    // Taps the provider's button and waits for the sign-in to end in the flags or in nothing.
    void signInWithProvider(ScriptedBrowser::Answer answer) {
        browser->setAnswer(answer);
        const auto before = requestsTo("login_apple.php");
        tap("login_sign_in_with_apple");
        settle(*scene, [&] {
            return app.store->appleLogin.get() ||
                   !platform::system::IdentityAuthorizer::shared().isAuthorizing();
        });
        browser->finish();
        if (answer == ScriptedBrowser::Answer::proceed)
            settle(*scene, [&] { return requestsTo("login_apple.php") > before; });
        account_testing::settleFor(*scene, std::chrono::milliseconds(150));
    }
    // The login_apple lines of the devserver's log.
    std::vector<std::string> appleRegistrations() {
        std::vector<std::string> lines;
        std::istringstream log(devserver().requestLog());
        for (std::string line; std::getline(log, line);)
            if (line.find("login_apple.php") != std::string::npos) lines.push_back(line);
        return lines;
    }

    AppObjects app;
    std::unique_ptr<Scene> scene;
    std::shared_ptr<ScriptedBrowser> browser = std::make_shared<ScriptedBrowser>();
    std::shared_ptr<testing_support::InMemoryKeychain> keychain =
        std::make_shared<testing_support::InMemoryKeychain>();
};

}  // namespace

TEST_F(LoginViewTest, ALaterLoginLowersTheSignOutSignalThenSetsTheFlagsTheLaterOneLast) {
    mount();
    app.recordStore();
    loginLater();
    ASSERT_TRUE(state().laterLoginVM->laterLoginResponse->id);
    const auto id = std::to_string(*state().laterLoginVM->laterLoginResponse->id);
    EXPECT_EQ(app.changes, (Changes{"logOutUnregisteredUser=0", "idUser=" + id, "appleLogin=0",
                                    "emailLogin=0", "laterLogin=1"}));
    EXPECT_FALSE(*state().showSignUpAlert);
    EXPECT_TRUE(*state().disableLoginLaterButton);
    EXPECT_NE(devserver().requestLog().find("login_later.php form: code=***"), std::string::npos);
}

TEST_F(LoginViewTest, EachLaterLoginOutcomeLeavesTheButtonAsItShould) {
    struct Case {
        const char* name;
        const char* body;  // "" for the devserver's own answer (an empty device code is refused)
        bool alert;
        Kind kind;
        bool disabledAfter;
    };
    const Case cases[] = {
        {"refused", "", true, Kind::invalidLogin, false},
        {"not active", R"({"response":2,"id":9})", true, Kind::userNotActive, true},
        {"a success without a user", R"({"response":1})", true, Kind::invalidLogin, false},
        {"an unknown status", R"({"response":7,"id":9})", false, Kind::checkEmpty, false},
        {"no reply", "drop", false, Kind::checkEmpty, false},
    };
    for (const auto& c : cases) {
        app.store->uuId = *c.body ? kDeviceCode : "";
        if (*c.body) answerOnce("/api/1_7/login_later.php", c.body);
        mount();
        app.recordStore();
        loginLater();
        EXPECT_EQ(*state().showSignUpAlert, c.alert) << c.name;
        if (c.alert) {
            EXPECT_EQ(*state().activeAlert, c.kind) << c.name;
        }
        EXPECT_EQ(*state().disableLoginLaterButton, c.disabledAfter) << c.name;
        EXPECT_TRUE(app.changes.empty()) << c.name;
        EXPECT_TRUE(account_testing::signInKeys().empty()) << c.name;
        if (c.alert) {
            const char* title =
                c.kind == Kind::userNotActive ? "email_not_active_title" : "email_invalid_login_title";
            EXPECT_TRUE(showsAlert(*scene, localizedString(title, "EmailLoginView"))) << c.name;
            scene->tap(scene->findText(platform::view::localizedText("OK")));
            scene->runUntilIdle();
            EXPECT_FALSE(*state().showSignUpAlert) << c.name;
            EXPECT_EQ(*state().activeAlert, c.kind) << c.name;  // the kind stays
        }
        if (!c.disabledAfter) {
            // Enabled again: a second tap sends a second request (answered as the first).
            if (*c.body) answerOnce("/api/1_7/login_later.php", c.body);
            const auto before = requestsTo("login_later.php");
            loginLater();
            EXPECT_EQ(requestsTo("login_later.php"), before + 1) << c.name;
        }
    }
}

TEST_F(LoginViewTest, TheButtonTakesNoSecondTapWhileItsRequestIsUnderWay) {
    delayOnce("/api/1_7/login_later.php", 400);
    mount();
    const auto before = requestsTo("login_later.php");
    tap("login_access_later");
    EXPECT_TRUE(*state().disableLoginLaterButton);
    tap("login_access_later");
    ASSERT_TRUE(settle(*scene, [&] { return app.store->laterLogin.get(); }));
    account_testing::settleFor(*scene, std::chrono::milliseconds(100));
    EXPECT_EQ(requestsTo("login_later.php"), before + 1);
}

TEST_F(LoginViewTest, BackOnlyClearsTheOnboardingFlag) {
    mount();
    app.recordStore();
    tap("login_back");
    EXPECT_FALSE(app.store->hasLaunchedOnce.get());
    EXPECT_TRUE(app.changes.empty());
}

TEST_F(LoginViewTest, TheLegalLinksOpenTheirPagesOutsideTheApp) {
    auto opener = std::make_shared<RecordingOpener>();
    platform::system::URLOpener::install(opener);
    platform::core::Settings::set("LEGAL_PAGES_URL", "https://legal.stratovane.example/");
    platform::core::Settings::set("LEGAL_DOCUMENT_NUMBER", "40101");
    mount();
    tap("login_terms");
    tap("login_privacy");
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://legal.stratovane.example/terms-and-conditions/40101",
                                        "https://legal.stratovane.example/privacy-policy/40101"}));
    platform::core::Settings::set("LEGAL_PAGES_URL", "not an address/");
    tap("login_terms");
    EXPECT_EQ(opener->opened.size(), 2u);
    EXPECT_NE(scene->find<LoginView>(), nullptr);
}

TEST_F(LoginViewTest, TheGlobeShowsOnlyWhileOnline) {
    mount();
    EXPECT_NE(scene->find<LoginMapView>(), nullptr);
    app.network->setStatus(platform::net::PathStatus::unsatisfied);
    scene->runUntilIdle();
    EXPECT_EQ(scene->find<LoginMapView>(), nullptr);
    EXPECT_NE(scene->findIdentifier("login_access_later"), nullptr);
    app.network->setStatus(platform::net::PathStatus::satisfied);
    scene->runUntilIdle();
    EXPECT_NE(scene->find<LoginMapView>(), nullptr);
}

TEST_F(LoginViewTest, TheEmailButtonOpensItsSheetAndTheCloseButtonClosesIt) {
    mount();
    tap("login_access_email");
    EXPECT_TRUE(*state().showEmailLogin);
    EXPECT_NE(scene->find<LoginEmailView>(), nullptr);
    tap("login_email_close");
    scene->runAnimations();
    EXPECT_FALSE(*state().showEmailLogin);
    EXPECT_EQ(scene->find<LoginEmailView>(), nullptr);
}

TEST_F(LoginViewTest, AProviderSignInGoesThroughTheBrowserAndTheBackendAndFallsBackToWhatWasStored) {
    mount();
    app.recordStore();
    signInWithProvider(ScriptedBrowser::Answer::proceed);
    ASSERT_TRUE(app.store->appleLogin.get()) << scene->dump();
    const auto id = std::to_string(*state().appleRegisterVM->appleRegisterResponse->id);
    EXPECT_EQ(app.changes, (Changes{"idUser=" + id, "emailLogin=0", "laterLogin=0", "appleLogin=1"}));
    EXPECT_EQ(state().appleRegisterVM->apple_user.get(), kSampleUser);
    EXPECT_EQ(account_testing::signInKeys(), (std::map<std::string, std::string>{
                                                 {"appleLogin", "1"},
                                                 {"emailLogin", "0"},
                                                 {"laterLogin", "0"},
                                                 {"id_user", id},
                                                 {"apple_user", kSampleUser},
                                                 {"apple_email", "ada.lovelace@example.com"},
                                                 {"apple_name", "Ada"},
                                                 {"apple_surname", "Lovelace"},
                                                 {"apple_authorizedScopes", "[email,full_name]"},
                                             }));
    ASSERT_TRUE(keychain->text("apple_authorizationCode"));
    auto token = keychain->text("apple_identityToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(platform::system::IDTokenClaims::fromToken(*token)->sub, kSampleUser);
    auto sent = appleRegistrations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("apple_user=*** email=ada.lovelace@example.com name=Ada surname=Lovelace"),
              std::string::npos)
        << sent[0];

    // Signed out and back on the sign-in screen: this consent brings no name and no e-mail address,
    // so what the backend sent back the first time goes with the registration.
    app.store->appleLogin = false;
    mount();
    signInWithProvider(ScriptedBrowser::Answer::proceed);
    EXPECT_TRUE(app.store->appleLogin.get());
    sent = appleRegistrations();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find("email=ada.lovelace@example.com name=Ada surname=Lovelace"), std::string::npos)
        << sent[1];
    EXPECT_EQ(state().appleRegisterVM->appleRegisterResponse->response, 2);
    EXPECT_EQ(std::to_string(*state().appleRegisterVM->appleRegisterResponse->id), id);
}

TEST_F(LoginViewTest, ACancelledOrForgedProviderSignInChangesNothing) {
    for (auto answer : {ScriptedBrowser::Answer::cancel, ScriptedBrowser::Answer::forgeState}) {
        mount();
        app.recordStore();
        platform::core::Console::Capture console;
        signInWithProvider(answer);
        EXPECT_TRUE(console.contains("Error In Credential"));
        EXPECT_TRUE(app.changes.empty());
        EXPECT_TRUE(account_testing::signInKeys().empty());
        EXPECT_FALSE(keychain->data("apple_identityToken"));
        EXPECT_TRUE(appleRegistrations().empty());
        EXPECT_EQ(state().appleRegisterVM->apple_user.get(), "");
    }
}

TEST_F(LoginViewTest, AFailedProviderRegistrationCanBeRetriedWithTheSameUser) {
    mount();
    answerOnce("/api/1_7/login_apple.php", "drop");
    signInWithProvider(ScriptedBrowser::Answer::proceed);
    EXPECT_FALSE(app.store->appleLogin.get());
    EXPECT_EQ(state().appleRegisterVM->apple_user.get(), kSampleUser);
    EXPECT_FALSE(*state().showSignUpAlert);

    // The same person again: the user identifier does not change, and the registration goes out anew.
    signInWithProvider(ScriptedBrowser::Answer::proceed);
    EXPECT_TRUE(app.store->appleLogin.get());
    EXPECT_EQ(appleRegistrations().size(), 2u);
}

TEST_F(LoginViewTest, AProviderSuccessWithoutAUserIsAFailedSignInWithItsAlert) {
    mount();
    app.recordStore();
    answerOnce("/api/1_7/login_apple.php", R"({"response":1,"email":"a@b.cd"})");
    signInWithProvider(ScriptedBrowser::Answer::proceed);
    EXPECT_TRUE(*state().showSignUpAlert);
    EXPECT_EQ(*state().activeAlert, Kind::invalidLogin);
    EXPECT_TRUE(app.changes.empty());
    EXPECT_FALSE(UserDefaults::standard().object("appleLogin"));
}

TEST_F(LoginViewTest, ASecondTapWhileTheBrowserIsOpenOpensNoSecondPage) {
    browser->setAnswer(ScriptedBrowser::Answer::ignore);
    mount();
    tap("login_sign_in_with_apple");
    ASSERT_TRUE(settle(*scene, [&] { return browser->opened().size() == 1; }));
    tap("login_sign_in_with_apple");
    account_testing::settleFor(*scene, std::chrono::milliseconds(100));
    EXPECT_EQ(browser->opened().size(), 1u);
    // Five minutes later the sign-in has ended, and the button starts a new one.
    scene->advance(platform::system::OpenIDAuthorizer::kRedirectTimeLimit);
    tap("login_sign_in_with_apple");
    ASSERT_TRUE(settle(*scene, [&] { return browser->opened().size() == 2; }));
}
