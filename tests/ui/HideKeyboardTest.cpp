#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "ui/HideKeyboard.h"

namespace view = platform::view;

namespace {

struct RecoveryForm {
    struct State : view::ViewState {
        view::State<std::string> email{this, ""};
        view::State<bool> focused{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({TextField("login_email", state.email.binding())
                           .focused(state.focused.binding())
                           .accessibilityIdentifier("email"),
                       Spacer()});
    }
};

}  // namespace

TEST(HideKeyboardTest, TheFieldInFocusGivesItUpAndTheKeyboardCloses) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(RecoveryForm{}, {390, 600});
    scene.runUntilIdle();
    int hidden = 0;
    auto observer = platform::core::NotificationCenter::defaultCenter().addObserver(
        platform::core::NotificationCenter::keyboardWillHide,
        [&hidden](const platform::core::Notification&) { ++hidden; });

    scene.tap(scene.findIdentifier("email"));
    scene.type("ada@example.org");
    ASSERT_TRUE(*scene.state<RecoveryForm>().focused);
    ASSERT_TRUE(view::TextInput::shared().isKeyboardShown());

    hideKeyboard();
    scene.runUntilIdle();
    EXPECT_FALSE(*scene.state<RecoveryForm>().focused);
    EXPECT_FALSE(view::TextInput::shared().isKeyboardShown());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(*scene.state<RecoveryForm>().email, "Ada@example.org");  // what was typed stays

    // Nothing in focus: nothing happens.
    hideKeyboard();
    scene.runUntilIdle();
    EXPECT_EQ(hidden, 1);
}
