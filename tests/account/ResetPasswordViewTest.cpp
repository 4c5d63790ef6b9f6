// Password recovery mounted on the manual main queue against the devserver: the address checks,
// then the answers against the spinner, the button, the field and the alert.
#include <gtest/gtest.h>

#include "AccountScreenSupport.h"
#include "account/ResetPasswordView.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "support/DevserverRequests.h"

namespace {

using Alert = ResetPasswordView::ActiveAlert;
using platform::view::testing::Scene;
namespace view = platform::view;

// The sign-in screen's stand-in: one link to the recovery page.
struct SignInStandIn {
    struct State : view::ViewState {
        view::State<bool> open{this, true};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return NavigationView(VStack(
            {Text(std::string("sign in")),
             NavigationLink(state.open.binding(), View(ResetPasswordView{}), Text(std::string("forgot")))}));
    }
};

class ResetPasswordViewTest : public account_testing::AccountScreensTest {
  protected:
    void SetUp() override {
        AccountScreensTest::SetUp();
        scene = std::make_unique<Scene>(view::View(SignInStandIn{}), view::Size{393, 852});
        scene->runUntilIdle();
    }
    ResetPasswordView::State& page() { return scene->state<ResetPasswordView>(); }
    void type(const std::string& email) { page().resetPasswordVM->email = email; }
    bool spinning() { return scene->findIdentifier("reset_password_spinner") != nullptr; }
    std::string title(Alert kind) {
        switch (kind) {
            case Alert::checkEmpty:
                return localizedString("sign_up_check1_title", "SignUpView");
            case Alert::checkEmail:
                return localizedString("sign_up_check2_title", "SignUpView");
            case Alert::emailNotExist:
                return localizedString("reset_password_send_title1", "ResetPasswordViewController");
            case Alert::emailExist:
                break;
        }
        return localizedString("reset_password_send_title2", "ResetPasswordViewController");
    }
    std::unique_ptr<Scene> scene;
};

TEST_F(ResetPasswordViewTest, TheFieldHasTheFocusAndBadAddressesAreRefusedOnTheDevice) {
    EXPECT_TRUE(*page().isFocused);
    EXPECT_TRUE(view::TextInput::shared().focused());
    const std::pair<std::string, Alert> cases[] = {
        {"", Alert::checkEmpty},
        {"   ", Alert::checkEmail},  // blanks are not empty
        {" ann.lee@example.com", Alert::checkEmail},
        {"ann.lee@", Alert::checkEmail},
    };
    for (const auto& [email, kind] : cases) {
        type(email);
        scene->runUntilIdle();
        scene->tap(scene->findIdentifier("reset_password_reset"));
        EXPECT_FALSE(*page().showActivityIndicator) << email;
        ASSERT_TRUE(*page().showSignUpAlert) << email;
        EXPECT_EQ(*page().activeAlert, kind) << email;
        ASSERT_TRUE(scene->findText(title(kind))) << email;
        scene->tap(scene->findText("OK"));
        EXPECT_FALSE(*page().showSignUpAlert);
        EXPECT_EQ(*page().resetPasswordVM->email, email) << "nothing trimmed";
    }
    EXPECT_EQ(requestsTo("recovery.php"), 0u) << "nothing was sent";
}

TEST_F(ResetPasswordViewTest, EachAnswerAgainstTheSpinnerTheButtonTheFieldAndTheAlert) {
    struct Case {
        std::string reply;  // "" the devserver's own answer
        std::optional<Alert> alert;
        bool fieldEmptied;
    };
    const Case cases[] = {
        {R"({"response": 0})", Alert::emailNotExist, false},
        {R"({"response": 2})", std::nullopt, false},
        {"malformed", std::nullopt, false},
        {"drop", std::nullopt, false},
        {"", Alert::emailExist, true},
    };
    for (const auto& c : cases) {
        type("Ann.Lee@Example.com");
        scene->runUntilIdle();
        // Every answer comes a moment late, so that the busy page can be seen.
        testing_support::DevserverFault fault;
        fault.path = "/api/1_7/recovery.php";
        fault.count = 1;
        fault.delayMs = 300;
        fault.dropConnection = c.reply == "drop";
        if (c.reply != "drop") fault.body = c.reply;
        ASSERT_TRUE(devserver().setFault(fault));
        const auto sent = requestsTo("recovery.php");
        scene->tap(scene->findIdentifier("reset_password_reset"));
        EXPECT_TRUE(*page().showActivityIndicator) << c.reply;
        EXPECT_TRUE(spinning());
        scene->tap(scene->findIdentifier("reset_password_reset"));  // disabled while busy
        testing_support::drainAfterRequests(*queue, devserver(), "recovery.php", sent + 1);
        scene->runUntilIdle();
        EXPECT_EQ(requestsTo("recovery.php"), sent + 1) << "one request per tap while busy";
        EXPECT_FALSE(*page().showActivityIndicator) << c.reply << ": the page never stays busy";
        EXPECT_FALSE(spinning());
        EXPECT_EQ(*page().showSignUpAlert, c.alert.has_value()) << c.reply;
        EXPECT_EQ(page().resetPasswordVM->email->empty(), c.fieldEmptied) << c.reply;
        if (!c.alert) continue;
        ASSERT_TRUE(scene->findText(title(*c.alert))) << c.reply;
        scene->tap(scene->findText("OK"));
        if (*c.alert == Alert::emailExist) break;  // its button closes the page
        EXPECT_FALSE(*page().showSignUpAlert);
        EXPECT_FALSE(page().resetPasswordVM->email->empty()) << "kept for correction";
    }
    // The last alert's button closed the page: back on the sign-in screen.
    EXPECT_FALSE(*scene->state<SignInStandIn>().open);
    EXPECT_NE(devserver().requestLog().find("email=Ann.Lee@Example.com"), std::string::npos)
        << "the address is sent as typed";
}

}  // namespace
