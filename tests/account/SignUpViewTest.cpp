#include <gtest/gtest.h>

#include "SignInScreenSupport.h"
#include "account/SignUpView.h"
#include "platform/view/LocalizedText.h"
#include "state/LocalizedString.h"

using account_testing::AppObjects;
using account_testing::settle;
using account_testing::showsAlert;
using account_testing::typeInto;
using platform::view::testing::Scene;
using Kind = SignUpView::ActiveAlert;
namespace view = platform::view;

namespace {

constexpr const char* kPath = "/api/1_7/register.php";

struct Form {
    std::string name, surname, email, password, repeat;
};

const Form kGood{"Ann", "Lee", "ann@example.com", "Abcdef1!", "Abcdef1!"};

class SignUpViewTest : public account_testing::ScreenTest {
  protected:
    // The registration page pushed from a first page, as the e-mail sign-in screen pushes it.
    void mount() {
        scene = std::make_unique<Scene>(app.around(view::NavigationView(
            view::NavigationLink(view::View(SignUpView{}).navigationTitle(std::string("sign-up page")),
                                 view::Text(std::string("open the registration")))
                .accessibilityIdentifier("open"))));
        scene->runUntilIdle();
        scene->tap(scene->findIdentifier("open"));
        scene->runUntilIdle();
    }
    SignUpView::State& state() { return scene->state<SignUpView>(); }

    void fill(const Form& form) {
        const std::pair<const char*, const std::string*> fields[] = {
            {"sign_up_name", &form.name},
            {"sign_up_surname", &form.surname},
            {"sign_up_email", &form.email},
            {"sign_up_password", &form.password},
            {"sign_up_repeat_password", &form.repeat}};
        for (const auto& [id, value] : fields)
            if (!value->empty()) typeInto(*scene, id, *value);
        scene->runUntilIdle();
    }
    void press() {
        scene->tap(scene->findIdentifier("sign_up"));
        scene->runUntilIdle();
    }
    void registerWith(const Form& form) {
        fill(form);
        press();
        ASSERT_TRUE(settle(*scene, [&] { return !*state().showActivityIndicator; })) << scene->dump();
    }
    std::vector<std::string> formValues() {
        auto& s = state();
        return {*s.name, *s.surname, *s.email, *s.password, *s.passwordRepeat};
    }
    static std::string text(const char* key) { return localizedString(key, "SignUpView"); }

    AppObjects app;
    std::unique_ptr<Scene> scene;
};

}  // namespace

TEST_F(SignUpViewTest, TheChecksRunInTheirOrderAndTheFirstFailureIsTheAlert) {
    struct Case {
        const char* name;
        Form form;
        Kind alert;
    };
    const Case cases[] = {
        {"all empty", {}, Kind::checkEmpty},
        {"no repeat", {"Ann", "Lee", "bad address", "abc", ""}, Kind::checkEmpty},
        {"a blank before the address", {"Ann", "Lee", " ann@example.com", "abc", "abc"}, Kind::checkEmail},
        {"no symbol", {"Ann", "Lee", "ann@example.com", "Abcdefg1", "Abcdefg1"}, Kind::checkPassword},
        {"seven characters", {"Ann", "Lee", "ann@example.com", "Abcde1!", "Abcde1!"}, Kind::checkPassword},
        {"a repeat in another case",
         {"Ann", "Lee", "ann@example.com", "Abcdef1!", "abcdef1!"},
         Kind::checkRepeatPassword},
    };
    for (const auto& c : cases) {
        mount();
        fill(c.form);
        const auto before = requestsTo("register.php");
        press();
        EXPECT_EQ(*state().activeAlert, c.alert) << c.name;
        EXPECT_TRUE(*state().showSignUpAlert) << c.name;
        EXPECT_FALSE(*state().showActivityIndicator) << c.name;
        account_testing::settleFor(*scene, std::chrono::milliseconds(50));
        EXPECT_EQ(requestsTo("register.php"), before) << c.name;
        EXPECT_EQ(state().emailRegisterVM->email.get(), "") << c.name;  // the model is not touched
    }
    EXPECT_TRUE(showsAlert(*scene, text("sign_up_check4_title")));
}

TEST_F(SignUpViewTest, ARegistrationEmptiesTheFormSignsNobodyInAndItsAlertLeavesThePage) {
    mount();
    app.recordStore();
    // Blanks in the names are content; the repeat is the same password with é composed otherwise.
    registerWith({"  ", " ", "ann@example.com",
                  "Caf\xC3\xA9"
                  "1234",
                  "Cafe\xCC\x81"
                  "1234"});
    EXPECT_EQ(*state().activeAlert, Kind::signUpRegistered);
    EXPECT_TRUE(showsAlert(*scene, text("sign_up_registered_title")));
    EXPECT_EQ(formValues(), std::vector<std::string>(5, ""));
    EXPECT_EQ(state().emailRegisterVM->name.get(), "");
    EXPECT_EQ(state().emailRegisterVM->password.get(), "");
    EXPECT_TRUE(app.changes.empty());
    EXPECT_TRUE(account_testing::signInKeys().empty());

    scene->tap(scene->findText(view::localizedText("OK")));
    scene->runUntilIdle();
    EXPECT_EQ(scene->find<SignUpView>(), nullptr);
    EXPECT_NE(scene->findIdentifier("open"), nullptr);

    // The account exists: the backend signs it in with what was sent.
    auto login = devserver().post("api/1_7/login.php", "email=ann%40example.com&password=Caf%C3%A91234");
    EXPECT_NE(login.body.find(R"("name":"  ")"), std::string::npos) << login.body;
}

TEST_F(SignUpViewTest, TheBackendsRefusalsKeepTheFormAndNoAnswerEndsTheWait) {
    struct Case {
        const char* body;  // "" for the devserver's own answer to a second registration
        bool alert;
        Kind kind;
    };
    ASSERT_EQ(
        devserver().post("api/1_7/register.php", "name=A&surname=B&email=ann%40example.com&password=x").body,
        R"({"response":1})");
    const Case cases[] = {
        {"", true, Kind::signUpUserExist},
        {R"({"response":0})", true, Kind::signUpNotRegistered},
        {R"({"response":3})", false, Kind::checkEmpty},
        {"drop", false, Kind::checkEmpty},
    };
    for (const auto& c : cases) {
        if (*c.body) answerOnce(kPath, c.body);
        mount();
        registerWith(kGood);
        EXPECT_EQ(*state().showSignUpAlert, c.alert) << c.body;
        if (c.alert) {
            EXPECT_EQ(*state().activeAlert, c.kind) << c.body;
        }
        EXPECT_EQ(formValues(),
                  (std::vector<std::string>{"Ann", "Lee", "ann@example.com", "Abcdef1!", "Abcdef1!"}))
            << c.body;
        EXPECT_NE(scene->find<SignUpView>(), nullptr);
    }
}

TEST_F(SignUpViewTest, WhileWaitingTheButtonSpinsAndTakesNoSecondTap) {
    mount();
    fill(kGood);
    pressTwiceWhileWaiting(
        *scene, "register.php", [&] { press(); }, [&] { return *state().showActivityIndicator; });
    EXPECT_EQ(*state().activeAlert, Kind::signUpRegistered);
}
