#include <gtest/gtest.h>

#include <functional>

#include "platform/core/NotificationCenter.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

namespace {

enum class Field { email, password };

struct LoginForm {
    std::shared_ptr<std::vector<std::string>> log;
    struct State : view::ViewState {
        view::State<std::string> email{this, ""};
        view::State<std::string> password{this, ""};
        view::State<std::string> name{this, ""};
        view::State<std::optional<Field>> focus{this, std::nullopt};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto log = this->log;
        return VStack({
            TextField("login_email", state.email.binding())
                .keyboardType(KeyboardType::emailAddress)
                .textContentType(TextContentType::username)
                .textInputAutocapitalization(TextInputAutocapitalization::never)
                .focused(state.focus.binding(), Field::email)
                .onSubmit([&state] { state.focus = Field::password; })
                .accessibilityIdentifier("email"),
            SecureField("login_password", state.password.binding())
                .textContentType(TextContentType::password)
                .focused(state.focus.binding(), Field::password)
                .onSubmit([log] { log->push_back("submit"); })
                .accessibilityIdentifier("password"),
            TextField("name", state.name.binding())
                .textInputAutocapitalization(TextInputAutocapitalization::words)
                .accessibilityIdentifier("name"),
            Button([] { dismissKeyboard(); }, Text(std::string("background"))),
            Spacer(),
        });
    }
};

}  // namespace

TEST(TextInputTest, FocusTypingAndSubmit) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<std::vector<std::string>>();
    std::vector<std::pair<std::string, double>> keyboard;
    auto show = NotificationCenter::defaultCenter().addObserver(
        NotificationCenter::keyboardWillShow, [&](const Notification& n) {
            keyboard.emplace_back("show", n.userInfo.at(std::string(NotificationCenter::keyboardHeightKey)));
        });
    auto hide = NotificationCenter::defaultCenter().addObserver(
        NotificationCenter::keyboardWillHide, [&](const Notification&) { keyboard.emplace_back("hide", 0); });

    view::testing::Scene scene(LoginForm{log}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<LoginForm>();
    EXPECT_TRUE(scene.findText("login_email"));  // the placeholder
    scene.type("ignored");                       // nothing focused
    EXPECT_EQ(*state.email, "");

    scene.tap(scene.findIdentifier("email"));
    EXPECT_EQ(*state.focus, Field::email);
    ASSERT_EQ(keyboard.size(), 1u);
    EXPECT_EQ(keyboard[0], (std::pair<std::string, double>{"show", view::TextInput::kKeyboardHeight}));
    scene.type("ann@example.org");
    EXPECT_EQ(*state.email, "ann@example.org");  // no capital: capitalisation never
    EXPECT_TRUE(scene.findText("ann@example.org"));

    // Return moves the focus to the password field through the focus state; no new keyboard.
    scene.pressReturn();
    EXPECT_EQ(*state.focus, Field::password);
    EXPECT_TRUE(view::TextInput::shared().focused()->secure);
    scene.type("pw1");
    scene.deleteBackward();
    scene.type("2");
    EXPECT_EQ(*state.password, "pw2");
    EXPECT_TRUE(scene.findText("\u2022\u2022\u2022"));
    EXPECT_FALSE(scene.findText("pw2"));
    scene.pressReturn();
    EXPECT_EQ(*log, std::vector<std::string>{"submit"});
    EXPECT_EQ(keyboard.size(), 1u);

    // Clearing the focus state hides the keyboard.
    state.focus = std::nullopt;
    scene.runUntilIdle();
    EXPECT_FALSE(view::TextInput::shared().focused());
    ASSERT_EQ(keyboard.size(), 2u);
    EXPECT_EQ(keyboard[1].first, "hide");
}

TEST(TextInputTest, CapitalisationAndDismissingFromAnywhere) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<std::vector<std::string>>();
    view::testing::Scene scene(LoginForm{log}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<LoginForm>();
    scene.tap(scene.findIdentifier("name"));
    scene.type("ada lovelace");
    EXPECT_EQ(*state.name, "Ada Lovelace");
    scene.tap(scene.findText("background"));
    EXPECT_FALSE(view::TextInput::shared().focused());
    EXPECT_FALSE(view::TextInput::shared().isKeyboardShown());

    // Setting the focus state focuses the field.
    state.focus = Field::email;
    scene.runUntilIdle();
    scene.type("x");
    EXPECT_EQ(*state.email, "x");
    view::dismissKeyboard();
    scene.runUntilIdle();
    EXPECT_EQ(*state.focus, std::nullopt);
}

namespace {
struct SearchPage {
    struct State : view::ViewState {
        view::State<std::string> query{this, ""};
        view::State<bool> searching{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<std::string> all{"Oslo", "Osaka", "Lima"};
        std::vector<std::string> shown;
        for (const auto& name : all)
            if (state.query->empty() || name.find(*state.query) != std::string::npos) shown.push_back(name);
        return NavigationView(
            List({ForEach(shown, [](const std::string& n) {
                return Text(n);
            })}).searchable(state.query.binding(), state.searching.binding(), "search_prompt"));
    }
};
}  // namespace

TEST(TextInputTest, SearchTextAndPresentedBindings) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(SearchPage{}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<SearchPage>();
    ASSERT_TRUE(scene.findText("search_prompt"));
    EXPECT_FALSE(scene.findText("Cancel"));

    scene.tap(scene.findText("search_prompt"));
    EXPECT_TRUE(*state.searching);
    ASSERT_TRUE(scene.findText("Cancel"));
    scene.type("Os");
    EXPECT_EQ(*state.query, "Os");
    EXPECT_TRUE(scene.findText("Osaka"));
    EXPECT_FALSE(scene.findText("Lima"));

    scene.tap(scene.findText("Cancel"));
    EXPECT_FALSE(*state.searching);
    EXPECT_EQ(*state.query, "");
    EXPECT_TRUE(scene.findText("Lima"));
    EXPECT_FALSE(view::TextInput::shared().isKeyboardShown());

    // The presented binding starts a search too.
    state.searching = true;
    scene.runUntilIdle();
    EXPECT_TRUE(view::TextInput::shared().focused());
    view::dismissKeyboard();
    scene.runUntilIdle();
}

TEST(TextInputTest, AVerbatimPlaceholderAndTheLineAlignment) {
    struct Case {
        view::TextAlignment alignment;
        double expectedMidX;  // of the placeholder, in a 300-point field
    };
    for (const Case c : {Case{view::TextAlignment::center, 150}, Case{view::TextAlignment::leading, -1},
                         Case{view::TextAlignment::trailing, -2}}) {
        platform::core::ManualMainQueue::installNew();
        auto text = std::make_shared<std::string>();
        view::Binding<std::string> binding([text] { return *text; }, [text](std::string v) { *text = v; });
        // A string that is also a key of the string tables stays as it is.
        view::testing::Scene scene(view::TextField(std::string("login_email"), binding)
                                       .multilineTextAlignment(c.alignment)
                                       .frame(300),
                                   {300, 60});
        scene.runUntilIdle();
        const view::Node* placeholder = scene.findText("login_email");
        ASSERT_TRUE(placeholder);
        const view::Rect r = scene.frameOf(placeholder);
        if (c.expectedMidX > 0) {
            EXPECT_NEAR(r.midX(), c.expectedMidX, 0.5);
        }
        if (c.alignment == view::TextAlignment::leading) {
            EXPECT_NEAR(r.minX(), 0, 0.5);
        }
        if (c.alignment == view::TextAlignment::trailing) {
            EXPECT_NEAR(r.maxX(), 300, 0.5);
        }
    }
}

namespace {
// A field that takes the focus when it appears, as an edit page's first field does.
struct FocusOnAppear {
    struct State : view::ViewState {
        view::State<std::string> name{this, "Ada"};
        view::State<bool> focused{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({TextField("name", state.name.binding()).focused(state.focused.binding()),
                       Button([] { dismissKeyboard(); }, Text(std::string("end editing"))), Spacer()})
            .onAppear([&state] { state.focused = true; });
    }
};
}  // namespace

TEST(TextInputTest, AFieldFocusedOnAppearTakesTheKeysAndEndEditingReleasesThem) {
    platform::core::ManualMainQueue::installNew();
    std::vector<std::string> posted;
    auto shown = NotificationCenter::defaultCenter().addObserver(
        NotificationCenter::keyboardWillShow, [&](const Notification& n) { posted.push_back(n.name); });
    view::testing::Scene scene(FocusOnAppear{}, {390, 400});
    scene.runUntilIdle();
    ASSERT_TRUE(view::TextInput::shared().focused());
    EXPECT_EQ(posted.size(), 1u);
    scene.type(" Lovelace");
    EXPECT_EQ(*scene.state<FocusOnAppear>().name, "Ada Lovelace");

    scene.tap(scene.findText("end editing"));
    EXPECT_FALSE(view::TextInput::shared().focused());
    EXPECT_FALSE(*scene.state<FocusOnAppear>().focused);
}

namespace {
// One focused field, empty or with a text, on a line of the given alignment.
struct AlignedField {
    std::string text;
    view::TextAlignment alignment;
    struct State : view::ViewState {
        view::State<std::string> text{this, ""};
        view::State<bool> focused{this, true};
        explicit State(const AlignedField& f) : text(this, f.text) {}
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({TextField(std::string("Your e-mail address"), state.text.binding())
                           .focused(state.focused.binding())
                           .multilineTextAlignment(alignment)
                           .padding(),
                       Spacer()});
    }
};
}  // namespace

// The caret of an empty field stands where typing starts, on the placeholder's leading edge
// (its middle, its trailing edge on a line of that alignment); after a text, it follows it.
TEST(TextInputTest, TheCaretStandsWhereTheNextCharacterGoes) {
    using view::TextAlignment;
    struct Case {
        const char* name;
        std::string text;
        TextAlignment alignment;
        // The caret's middle against the shown text's frame.
        std::function<double(const view::Rect&)> expected;
    };
    const std::vector<Case> cases = {
        {"empty, leading", "", TextAlignment::leading, [](const view::Rect& r) { return r.minX() + 1; }},
        {"empty, centred", "", TextAlignment::center, [](const view::Rect& r) { return r.midX(); }},
        {"empty, trailing", "", TextAlignment::trailing, [](const view::Rect& r) { return r.maxX() - 1; }},
        {"typed, leading", "ada@example.com", TextAlignment::leading,
         [](const view::Rect& r) { return r.maxX() + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(AlignedField{c.text, c.alignment}, {390, 200});
        scene.runUntilIdle();
        ASSERT_TRUE(view::TextInput::shared().focused());
        const view::Node* shown = scene.findText(c.text.empty() ? "Your e-mail address" : c.text);
        const view::Node* caret = scene.findIdentifier(view::kCaretIdentifier);
        ASSERT_TRUE(shown && caret) << scene.dump();
        EXPECT_NEAR(caret->visualFrame().midX(), c.expected(shown->visualFrame()), 0.5) << scene.dump();
        view::TextInput::shared().resign();
    }
}
