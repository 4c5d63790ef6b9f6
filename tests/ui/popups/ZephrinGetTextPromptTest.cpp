// The text-entry prompt shown in the overlay: its field writes the caller's
// text and reports through the callbacks; the card lifts clear of the keyboard;
// the backdrop hides the keyboard before it counts as a tap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/ZephrinOverlayProbe.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinGetTextPrompt.h"
#include "ui/popups/ZephrinPacket.h"
#include "ui/popups/ZephrinPopupsModifier.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

struct Log {
    std::string text;  // the caller's text as last rendered
    std::vector<bool> states;
    int changes = 0;
    int commits = 0;
    int buttonTaps = 0;
    int backgroundTaps = 0;
    int dragDismissals = 0;
};

// The caller: owns the text, counts every callback, never dismisses.
struct NamePrompt {
    using Content = ZephrinGetTextPrompt;
    std::shared_ptr<Log> log;
    struct State : view::ViewState {
        view::State<std::string> name{this, ""};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto log = this->log;
        log->text = *state.name;
        return ZephrinGetTextPrompt{
            .headerText = "Your name",
            .headerTextColor = Color::black(),
            .textFieldInput = state.name.binding(),
            .textFieldPlaceholderText = "enter name...",
            .textFieldTextColor = Color::black(),
            .textFieldOnChangeState = [log](bool on) { log->states.push_back(on); },
            .textFieldOnChangeText = [log] { ++log->changes; },
            .textFieldOnCommitText = [log] { ++log->commits; },
            .buttonText = "Submit",
            .buttonTextColor = Color::white(),
            .buttonFill = Color::red(),
            .buttonAction = [log] { ++log->buttonTaps; },
            .dragDismissAction = [log] { ++log->dragDismissals; },
            .backgroundFill = Color::white(),
            .backgroundTapAction = [log] { ++log->backgroundTaps; },
            .cornerStyle = ZephrinCornerStyle::capsule,
        };
    }
};

class ZephrinGetTextPromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        view::dismissKeyboard();
        const ZephrinPacket packet([log = log] { return ZephrinBuilder::buildBlock(NamePrompt{log}); });
        scene = std::make_unique<Scene>(zephrinPopups(ZephrinOverlayProbe{controller}, packet),
                                        view::Size{393, 852});
        scene->runUntilIdle();
        (*controller)->showPrompt<NamePrompt>();
        settle();
    }
    void TearDown() override {
        scene.reset();
        view::dismissKeyboard();
    }
    void settle() {
        scene->runUntilIdle();
        scene->runAnimations();
    }
    view::Rect card() const { return scene->frameOf(scene->findIdentifier("popup_card")); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<std::shared_ptr<Zephrin>> controller = std::make_shared<std::shared_ptr<Zephrin>>();
    std::unique_ptr<Scene> scene;
};

}  // namespace

TEST_F(ZephrinGetTextPromptTest, TypingWritesTheCallersTextAndReportsEachStep) {
    const view::Rect rest = card();
    const view::Node* field = scene->findText("enter name...");
    ASSERT_TRUE(field) << scene->dump();

    scene->tap(field);
    EXPECT_EQ(log->states, std::vector<bool>{true});
    settle();
    // The card (about 330 points high) rises until the room below it is 20
    // points more than the keyboard.
    const double keyboard = view::TextInput::kKeyboardHeight;
    EXPECT_NEAR(852 - card().maxY(), keyboard + 20, 0.5);
    EXPECT_LT(card().minY(), rest.minY() - 10);

    scene->type("a");
    scene->type("b");
    scene->type("c");
    EXPECT_EQ(log->text, "Abc");  // capitalised as the platform capitalises sentences
    EXPECT_EQ(log->changes, 3);
    EXPECT_TRUE(scene->findText("Abc"));

    scene->pressReturn();
    EXPECT_EQ(log->commits, 1);
    EXPECT_EQ(log->buttonTaps, 0);
    EXPECT_TRUE((*controller)->currentPrompt());  // return leaves the prompt shown

    // While the keyboard is up the card cannot be dragged away.
    scene->drag(scene->findText("Your name"), {0, 400});
    EXPECT_EQ(log->dragDismissals, 0);

    // The first tap on the dimmed screen only hides the keyboard.
    scene->tapAt({10, 10});
    EXPECT_FALSE(view::TextInput::shared().isKeyboardShown());
    EXPECT_EQ(log->states, (std::vector<bool>{true, false}));
    EXPECT_EQ(log->backgroundTaps, 0);
    settle();
    EXPECT_NEAR(card().minY(), rest.minY(), 0.5);  // back in the middle

    scene->tapAt({10, 10});
    EXPECT_EQ(log->backgroundTaps, 1);
    scene->tap(scene->findText("Submit"));
    EXPECT_EQ(log->buttonTaps, 1);
    scene->drag(scene->findText("Your name"), {0, 400});
    EXPECT_EQ(log->dragDismissals, 1);
    EXPECT_TRUE((*controller)->currentPrompt());  // the caller's closures decide; these do not dismiss
}

TEST_F(ZephrinGetTextPromptTest, TheContentIsInsetBy35AndTheHeaderGets90Points) {
    const view::Rect c = card();
    EXPECT_NEAR(c.width(), 333, 0.01);
    const view::Rect headline = scene->frameOf(scene->findText("Your name"));
    // Header slot (90) and spacing (25) between the top inset and the headline.
    EXPECT_NEAR(headline.minY() - c.minY(), 35 + 90 + 25, 1);
    const view::Rect button = scene->frameOf(scene->findIdentifier("popup_button_fill"));
    EXPECT_NEAR(c.maxY() - button.maxY(), 35, 0.5);
    EXPECT_NEAR(button.minX() - c.minX(), 35, 0.5);
    const view::Rect line = scene->frameOf(scene->findIdentifier("popup_divider_line"));
    EXPECT_NEAR(line.minX() - c.minX(), 45, 0.5);  // the field is inset 10 more
}
