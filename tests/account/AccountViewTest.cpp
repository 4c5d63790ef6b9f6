// The account page and its edit page mounted on the manual main queue against the devserver: the
// profile's visibility per report, the five-kind alert machine with its 0.1 s re-presentations,
// log-out and deletion reaching the login state, and the edit page's replies.
#include <gtest/gtest.h>

#include "AccountScreenSupport.h"
#include "SignInScreenSupport.h"
#include "account/AccountEditView.h"
#include "account/AccountView.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "support/DevserverRequests.h"

namespace {

using account_testing::userRows;
using Kind = AccountView::ActiveDeleteAccountAlert;
using platform::view::testing::Scene;
namespace view = platform::view;

class AccountViewTest : public account_testing::AccountScreensTest {
  protected:
    void mount() {
        app.store = std::make_shared<Store>();  // with the signed-in user of SetUp
        scene = std::make_unique<Scene>(
            app.around(view::View(view::NavigationView(view::View(AccountView{})))), view::Size{393, 852});
        scene->runUntilIdle();
    }
    AccountView::State& page() { return scene->state<AccountView>(); }
    bool settle(const std::function<bool()>& done) {
        return testing_support::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    bool shows(const char* key, const char* comment = "AccountView") {
        return scene->findText(localizedString(key, comment)) != nullptr;
    }
    void tapText(const char* key, const char* comment = "AccountView") {
        const auto* node = scene->findText(localizedString(key, comment));
        ASSERT_TRUE(node) << key << "\n" << scene->dump();
        scene->tap(node);
    }
    // The name, e-mail and delete sections.
    bool profileOnScreen() {
        return shows("account_name") && shows("account_email", "SettingsView") && shows("account_delete");
    }

    account_testing::AppObjects app;
    std::unique_ptr<Scene> scene;
};

TEST_F(AccountViewTest, TheProfileShowsOnlyAfterAReportOfOne) {
    testing_support::DevserverFault slow;  // the profile comes a moment late
    slow.path = "/api/1_7/user.php";
    slow.delayMs = 300;
    slow.count = 1;
    ASSERT_TRUE(devserver().setFault(slow));
    mount();
    // The immediate report of 0: only the log-out section and the edit link.
    EXPECT_FALSE(profileOnScreen());
    EXPECT_TRUE(shows("account_logout"));
    EXPECT_TRUE(shows("settings_edit_edit", "SettingsEditView"));
    ASSERT_TRUE(settle([&] { return profileOnScreen(); }));
    EXPECT_TRUE(scene->findText("Ann Lee"));
    EXPECT_TRUE(scene->findText("ann.lee@example.com"));
    EXPECT_EQ(*page().id, idUser);

    struct Case {
        std::optional<std::int64_t> status;
        bool shown;
    };
    const Case cases[] = {{0, false}, {5, false}, {1, true}, {std::nullopt, true}, {0, false}};
    UserLocalDB bare;  // a record of 1 without name, surname and e-mail
    for (const auto& c : cases) {
        AccountView::handleUserReply(page(), c.status, bare);
        scene->runUntilIdle();
        EXPECT_EQ(profileOnScreen(), c.shown) << c.status.value_or(-99);
    }
    AccountView::handleUserReply(page(), 1, bare);
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText(" ")) << "the name pattern with two empty parts";
    EXPECT_EQ(*page().id, 0);
}

TEST_F(AccountViewTest, LogOutClearsTheThreeFlagsFromTheMainQueueAndKeepsTheId) {
    mount();
    ASSERT_TRUE(settle([&] { return profileOnScreen(); }));
    app.store->emailLogin = true;
    scene->tap(scene->findIdentifier("account_logout"));
    ASSERT_TRUE(shows("account_logout_descr"));
    EXPECT_EQ(*page().activeDeleteAccountAlert, Kind::showLogoutAccount);
    page().showDeleteAccount = false;  // as the button does, then its action
    AccountView::logOutAction(page());
    EXPECT_TRUE(*app.store->emailLogin) << "cleared asynchronously";
    queue->runUntilIdle();
    EXPECT_FALSE(*app.store->appleLogin);
    EXPECT_FALSE(*app.store->emailLogin);
    EXPECT_FALSE(*app.store->laterLogin);
    EXPECT_EQ(*app.store->idUser, idUser);
    EXPECT_EQ(Store().idUser.get(), idUser);
    EXPECT_EQ(userRows().size(), 1u) << "the profile mirror stays";
}

TEST_F(AccountViewTest, TheDeletionAlertsFollowOneAnotherATenthOfASecondApart) {
    mount();
    ASSERT_TRUE(settle([&] { return profileOnScreen(); }));
    EXPECT_EQ(userRows().size(), 1u);

    // Cancelling the second confirmation and starting again shows the first one.
    scene->tap(scene->findIdentifier("account_delete"));
    ASSERT_TRUE(shows("account_delete_alert_1_title"));
    tapText("account_delete_alert_1_action");
    EXPECT_FALSE(shows("account_delete_alert_1_title"));
    EXPECT_FALSE(shows("account_delete_alert_2_title"));
    scene->advance(0.1);
    ASSERT_TRUE(shows("account_delete_alert_2_title"));
    scene->tap(scene->findText(view::localizedText("Cancel")));
    EXPECT_FALSE(*page().showDeleteAccount);
    scene->tap(scene->findIdentifier("account_delete"));
    ASSERT_TRUE(shows("account_delete_alert_1_title"));

    // A refusal: the failure alert, whose button only resets the flow.
    answerOnce("/api/1_7/account_delete.php", R"({"response": 0})");
    tapText("account_delete_alert_1_action");
    scene->advance(0.1);
    tapText("account_delete_alert_2_action");
    ASSERT_TRUE(settle([&] { return *page().activeDeleteAccountAlert == Kind::showDeleteAccount4; }));
    EXPECT_FALSE(*page().showDeleteAccount);
    scene->advance(0.1);
    ASSERT_TRUE(shows("account_delete_alert_4_title"));
    tapText("account_delete_alert_4_action");
    EXPECT_EQ(*page().activeDeleteAccountAlert, Kind::showDeleteAccount1);
    EXPECT_FALSE(*page().showDeleteAccount);
    EXPECT_TRUE(*app.store->emailLogin);

    // Another status ends the flow without a message.
    answerOnce("/api/1_7/account_delete.php", R"({"response": 2})");
    scene->tap(scene->findIdentifier("account_delete"));
    tapText("account_delete_alert_1_action");
    scene->advance(0.1);
    const auto sent = requestsTo("account_delete.php");
    tapText("account_delete_alert_2_action");
    testing_support::drainAfterRequests(*queue, devserver(), "account_delete.php", sent + 1);
    scene->advance(0.2);
    EXPECT_FALSE(*page().showDeleteAccount);
    EXPECT_EQ(*page().activeDeleteAccountAlert, Kind::showDeleteAccount2);

    // The backend deletes it: the success alert, then the login state, without the profile. (The
    // devserver acted on the answered-for requests above too, so a second account is deleted.)
    devserver().post("api/1_7/register.php",
                     "name=Bob&surname=Ray&email=bob%40example.com&password=Secret%2B1");
    auto bob = devserver().post("api/1_7/login.php", "email=bob%40example.com&password=Secret%2B1");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(bob.body, match, std::regex("\"id\"\\s*:\\s*([0-9]+)"))) << bob.body;
    page().id = std::stoll(match[1]);
    page().email = std::string("bob@example.com");
    scene->tap(scene->findIdentifier("account_delete"));
    tapText("account_delete_alert_1_action");
    scene->advance(0.1);
    tapText("account_delete_alert_2_action");
    ASSERT_TRUE(settle([&] { return *page().activeDeleteAccountAlert == Kind::showDeleteAccount3; }));
    EXPECT_TRUE(userRows().empty()) << "the deleted account's profile leaves the device: "
                                    << userRows().front();
    EXPECT_FALSE(platform::core::UserDefaults::standard().object("id_user"));
    scene->advance(0.1);
    ASSERT_TRUE(shows("account_delete_alert_3_title"));
    tapText("account_delete_alert_3_action");
    queue->runUntilIdle();
    EXPECT_FALSE(*app.store->appleLogin);
    EXPECT_FALSE(*app.store->emailLogin);
    EXPECT_FALSE(*app.store->laterLogin);
    EXPECT_NE(devserver().requestLog().find("id_user=" + std::string(match[1])), std::string::npos);
}

TEST_F(AccountViewTest, TheEditPageSendsTheNamesAndClosesOnItsReplies) {
    mount();
    ASSERT_TRUE(settle([&] { return profileOnScreen(); }));
    struct Case {
        std::string reply;
        bool closes, alert;
    };
    const Case cases[] = {
        {R"({"response": 2})", false, false},
        {"drop", false, false},
        {R"({"response": 0})", true, true},  // through the alert's button
        {"", true, false},                   // the devserver saves it
    };
    for (const auto& c : cases) {
        const std::string name = *page().name;  // the backend acts on every request, answered or not
        scene->tap(scene->findIdentifier("settings_edit_edit"));
        ASSERT_TRUE(scene->find<AccountEditView>()) << c.reply;
        auto& edit = scene->state<AccountEditView>();
        EXPECT_EQ(*edit.name, name);
        EXPECT_EQ(*edit.surname, "Lee");
        EXPECT_TRUE(*edit.isFocused) << "the name field takes the focus";
        EXPECT_TRUE(view::TextInput::shared().focused());
        scene->type("e");
        EXPECT_EQ(*edit.name, name + "e");
        if (!c.reply.empty()) answerOnce("/api/1_7/user_edit.php", c.reply);
        const auto sent = requestsTo("user_edit.php");
        scene->tap(scene->findText(localizedString("settings_edit_save", "SettingsEditView")));
        testing_support::drainAfterRequests(*queue, devserver(), "user_edit.php", sent + 1);
        scene->runUntilIdle();
        if (c.alert) {
            ASSERT_TRUE(scene->findText(localizedString("settings_edit_alert_title", "SettingsEditView")));
            scene->tap(scene->findText(localizedString("settings_edit_alert_dismiss", "SettingsEditView")));
        }
        EXPECT_EQ(scene->find<AccountEditView>() == nullptr, c.closes) << c.reply;
        if (!c.closes) {
            ASSERT_TRUE(scene->goBack());
        }
        ASSERT_TRUE(scene->find<AccountView>());
        // Back on the account page, the profile is asked for again and hidden until it comes.
        ASSERT_TRUE(settle([&] { return profileOnScreen(); })) << c.reply;
    }
    EXPECT_TRUE(scene->findText("Anneeee Lee")) << "the saved name, reloaded";
}

}  // namespace
