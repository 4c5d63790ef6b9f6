// The account page and password recovery in a real window (under Xvfb in the test run), clicked
// the way a person would, against the devserver.
#include <gtest/gtest.h>

#include "AccountScreenSupport.h"
#include "SignInScreenSupport.h"
#include "account/AccountView.h"
#include "account/ResetPasswordView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "state/LocalizedString.h"
#include "support/WindowDriver.h"

namespace {

namespace view = platform::view;

class AccountWindowTest : public account_testing::AccountScreensTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        AccountScreensTest::SetUp();
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    }
};

TEST_F(AccountWindowTest, LoggingOutFromTheAccountPage) {
    account_testing::AppObjects app;
    app.store = std::make_shared<Store>();
    platform::host::WindowHost host(app.around(view::View(view::NavigationView(view::View(AccountView{})))));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return window.shownText("Ann Lee") != nullptr; }));
    ASSERT_TRUE(window.click(window.shownIdentifier("account_logout")));
    ASSERT_TRUE(window.runUntil(
        [&] { return window.shownText(localizedString("account_logout_descr", "AccountView")); }));
    // The alert's destructive button has the title's text too; it is the last one on show.
    const view::Node* button = nullptr;
    window.shown([&](const view::Node& n) {
        if (n.element().textContent(n) == localizedString("account_logout", "AccountView")) button = &n;
        return false;
    });
    ASSERT_TRUE(window.click(button));
    ASSERT_TRUE(window.runUntil([&] { return !*app.store->emailLogin; }));
    EXPECT_FALSE(*app.store->appleLogin);
    EXPECT_FALSE(*app.store->laterLogin);
    EXPECT_EQ(*app.store->idUser, idUser);
    host.close();
}

// "Log out" and "Delete account" answer a click anywhere on their rows, real X input near each
// row's trailing edge, far from the words: each asks its question.
TEST_F(AccountWindowTest, TheActionRowsAnswerAClickNearTheirTrailingEdge) {
    ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
    struct Case {
        const char* control;
        const char* question;  // the alert's message key
    };
    for (const Case& c : {Case{"account_logout", "account_logout_descr"},
                          Case{"account_delete", "account_delete_alert_1_descr"}}) {
        SCOPED_TRACE(c.control);
        account_testing::AppObjects app;
        app.store = std::make_shared<Store>();
        platform::host::WindowHost host(
            app.around(view::View(view::NavigationView(view::View(AccountView{})))));
        host.show();
        testing_support::WindowDriver window(host);
        ASSERT_TRUE(window.ready());
        ASSERT_TRUE(window.runUntil(
            [&] { return window.shownText("Ann Lee") && window.shownIdentifier(c.control); }));
        ASSERT_TRUE(window.runUntil([&] { return !host.graph().needsUpdate(); }));
        const view::Node* row = window.shownIdentifier(c.control);
        while (row && row->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
            row = row->parent();
        ASSERT_TRUE(row);
        const view::Rect frame = row->visualFrame();
        ASSERT_TRUE(window.mouseClick({frame.maxX() - 6, frame.midY()}));
        EXPECT_TRUE(
            window.runUntil([&] { return window.shownText(localizedString(c.question, "AccountView")); }));
        host.close();
    }
}

TEST_F(AccountWindowTest, AskingForARecoveryByClicking) {
    platform::host::WindowHost host(view::View(view::NavigationView(view::View(ResetPasswordView{}))));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return window.shownIdentifier("reset_password_reset") != nullptr; }));
    ASSERT_TRUE(window.click(window.shownIdentifier("reset_password_reset")));
    ASSERT_TRUE(window.runUntil(
        [&] { return window.shownText(localizedString("sign_up_check1_title", "SignUpView")); }));
    ASSERT_TRUE(window.click(window.shownText("OK")));
    // The address as typed into the field (the keys go to the focused field).
    view::TextInput::shared().insertText("ann.lee@example.com");
    ASSERT_TRUE(window.click(window.shownIdentifier("reset_password_reset")));
    ASSERT_TRUE(window.runUntil([&] {
        return window.shownText(localizedString("reset_password_send_title2", "ResetPasswordViewController"));
    }));
    EXPECT_NE(devserver().requestLog().find("email=ann.lee@example.com"), std::string::npos);
    host.close();
}

}  // namespace
