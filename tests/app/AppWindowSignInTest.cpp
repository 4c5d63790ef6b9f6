// A new user's sign-in in a real window (under Xvfb in the test run), the app's main loop driving
// it: the e-mail sheet opens and closes, and the provider's sign-in completes through the browser
// (a scripted one, on a thread of its own, as the real one is another program) and the backend.

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "account/LoginEmailView.h"
#include "account/LoginView.h"
#include "app/AppWindowContent.h"
#include "app/MainView.h"
#include "app/StratovaneApp.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/WindowHost.h"
#include "platform/system/IdentityAuthorizer.h"
#include "platform/system/Keychain.h"
#include "platform/system/OpenIDAuthorizer.h"
#include "platform/system/URLOpener.h"
#include "support/DevserverFixture.h"
#include "support/InMemoryKeychain.h"
#include "support/ScriptedBrowser.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"

namespace view = platform::view;
using platform::host::WindowHost;

namespace {

class AppWindowSignInTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        ASSERT_TRUE(devserver().reset());
        platform::core::Settings::set("BACKEND_BASE_URL", devserver().baseUrl());
        platform::core::Settings::set("SIGN_IN_ISSUER", devserver().baseUrl() + "oidc");
        platform::core::Settings::set("SIGN_IN_CLIENT_ID", "com.quillmoss.Stratovane");
        platform::system::IdentityAuthorizer::install(std::make_shared<platform::system::OpenIDAuthorizer>());
        platform::system::URLOpener::install(browser);
        platform::system::Keychain::install(keychain);
        // A user who finished the onboarding on an earlier launch and never signed in.
        auto& defaults = platform::core::UserDefaults::standard();
        defaults.set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
        defaults.set("hasLaunchedOnce", true);
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        app = std::make_unique<StratovaneApp>();
        host = std::make_unique<WindowHost>(windowContent(*app));
        host->show();
        window = std::make_unique<testing_support::WindowDriver>(*host);
        ASSERT_TRUE(window->ready());
        ASSERT_TRUE(window->runUntil([&] { return host->framesDrawn() > 0; })) << "no first frame";
    }
    void TearDown() override {
        browser->finish();
        if (host) host->close();
        host.reset();
        app.reset();
        platform::system::IdentityAuthorizer::install(nullptr);
        platform::system::URLOpener::install(nullptr);
        platform::system::Keychain::install(nullptr);
    }

    testing_support::TempHome home;
    std::shared_ptr<testing_support::ScriptedBrowser> browser =
        std::make_shared<testing_support::ScriptedBrowser>();
    std::shared_ptr<testing_support::InMemoryKeychain> keychain =
        std::make_shared<testing_support::InMemoryKeychain>();
    std::unique_ptr<StratovaneApp> app;
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<testing_support::WindowDriver> window;
};

}  // namespace

TEST_F(AppWindowSignInTest, TheEmailSheetOpensOverTheSignInScreenAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(window->shownComponent<LoginView>());
    ASSERT_TRUE(window->click(window->shownIdentifier("login_access_email")));
    ASSERT_TRUE(window->runUntil([&] { return window->shownComponent<LoginEmailView>() != nullptr; }));
    ASSERT_TRUE(window->click(window->shownIdentifier("login_email_close")));
    ASSERT_TRUE(window->runUntil([&] { return !window->shownComponent<LoginEmailView>(); }));
    EXPECT_TRUE(window->shownComponent<LoginView>());
}

TEST_F(AppWindowSignInTest, TheProvidersSignInCompletesThroughTheBrowserAndOpensTheTabs) {
    ASSERT_TRUE(window->click(window->shownIdentifier("login_sign_in_with_apple")));
    ASSERT_TRUE(window->runUntil([&] { return window->shownComponent<MainView>() != nullptr; }))
        << "opened " << browser->opened().size() << " page(s)";
    EXPECT_TRUE(app->store->appleLogin.get());
    EXPECT_GT(app->store->idUser.get(), 0);
    EXPECT_EQ(browser->opened().size(), 1u);
    EXPECT_TRUE(keychain->data("apple_identityToken"));
    EXPECT_EQ(platform::core::UserDefaults::standard().string("apple_name"), "Ada");
}
