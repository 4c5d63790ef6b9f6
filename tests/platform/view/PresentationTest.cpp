#include <gtest/gtest.h>

#include "platform/view/Pixels.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;

namespace {

using Events = std::vector<std::string>;

struct SheetContent {
    std::shared_ptr<Events> log;
    view::View body(view::Context& context) const {
        using namespace platform::view;
        auto dismiss = dismissAction(context);
        return VStack({Text(std::string("in sheet")),
                       Button([dismiss] { dismiss(); }, Text(std::string("done"))), Spacer()})
            .onAppear([log = log] { log->push_back("sheet appear"); })
            .onDisappear([log = log] { log->push_back("sheet disappear"); });
    }
};

struct Screen {
    std::shared_ptr<Events> log;
    struct State : view::ViewState {
        view::State<bool> showSheet{this, false};
        view::State<bool> showOther{this, false};
        view::State<bool> showAlert{this, false};
        view::State<int> taps{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto flag = state.showAlert.binding();
        auto log = this->log;
        return VStack(
                   {Button([&state] { state.taps = *state.taps + 1; }, Text(std::string("under"))), Spacer()})
            .sheet(
                state.showSheet.binding(), [log] { log->push_back("on dismiss"); },
                [log] { return View(SheetContent{log}); })
            .sheet(state.showOther.binding(), [] { return Text(std::string("other sheet")); })
            .alert(
                Text(std::string("Sign in failed")), flag,
                {AlertButton::default_(
                    Text(std::string("OK")),
                    [log, flag] { log->push_back(flag.get() ? "action, flag set" : "action, flag clear"); })},
                Text(std::string("Try again")));
    }
};

}  // namespace

TEST(PresentationTest, SheetSwipedDownRunsOnDismissAfterItIsGone) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Events>();
    view::testing::Scene scene(Screen{log}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<Screen>();
    EXPECT_FALSE(scene.findText("in sheet"));

    state.showSheet = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("in sheet"));
    EXPECT_GE(scene.frameOf(scene.findText("in sheet")).minY(), view::presentation::kSheetTopInset);
    EXPECT_EQ(*log, Events{"sheet appear"});

    // The sheet covers the screen: a touch on what is under it does nothing.
    scene.tapAt(scene.frameOf(scene.findText("under")).center());
    EXPECT_EQ(*state.taps, 0);

    // A short pull springs back.
    scene.swipeDownSheet(0.1);
    EXPECT_TRUE(*state.showSheet);
    EXPECT_TRUE(scene.findText("in sheet"));

    ASSERT_TRUE(scene.swipeDownSheet(0.5));
    EXPECT_FALSE(*state.showSheet);
    EXPECT_FALSE(scene.findText("in sheet"));
    EXPECT_EQ(*log, (Events{"sheet appear", "sheet disappear", "on dismiss"}));

    scene.tap(scene.findText("under"));
    EXPECT_EQ(*state.taps, 1);
}

TEST(PresentationTest, DismissActionClosesTheSheet) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Events>();
    view::testing::Scene scene(Screen{log}, {390, 800});
    scene.runUntilIdle();
    scene.state<Screen>().showSheet = true;
    scene.runUntilIdle();
    scene.tap(scene.findText("done"));
    EXPECT_FALSE(*scene.state<Screen>().showSheet);
    EXPECT_FALSE(scene.findText("in sheet"));
    EXPECT_EQ(log->back(), "on dismiss");
}

TEST(PresentationTest, OnePresentationAtATimeAtALevel) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Events>();
    view::testing::Scene scene(Screen{log}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<Screen>();
    state.showSheet = true;
    state.showOther = true;
    scene.runUntilIdle();
    const bool first = scene.findText("in sheet") != nullptr;
    EXPECT_NE(first, scene.findText("other sheet") != nullptr);
    EXPECT_EQ(scene.findAll("Presented").size(), 1u);

    // When the one shown goes, the waiting one shows.
    ASSERT_TRUE(scene.swipeDownSheet());
    EXPECT_EQ(scene.findText("in sheet") != nullptr, !first);
    EXPECT_EQ(scene.findText("other sheet") != nullptr, first);
}

TEST(PresentationTest, AlertClearsItsFlagBeforeTheButtonsAction) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Events>();
    view::testing::Scene scene(Screen{log}, {390, 800});
    scene.runUntilIdle();
    scene.state<Screen>().showAlert = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("Sign in failed"));
    EXPECT_TRUE(scene.findText("Try again"));
    const auto alert = scene.frameOf(scene.findIdentifier(view::presentation::kAlertIdentifier));
    EXPECT_EQ(alert.size, (view::Size{390, 800}));
    EXPECT_NEAR(scene.frameOf(scene.findText("Sign in failed")).midX(), 195, 1);

    scene.tap(scene.findText("OK"));
    EXPECT_EQ(*log, Events{"action, flag clear"});
    EXPECT_FALSE(scene.findText("Sign in failed"));
}

namespace {
struct Chooser {
    std::shared_ptr<Events> log;
    struct State : view::ViewState {
        view::State<bool> asking{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto log = this->log;
        return Text(std::string("list"))
            .confirmationDialog(
                Text(std::string("Remove place?")), state.asking.binding(), Visibility::visible,
                {AlertButton::destructive(Text(std::string("Remove")), [log] { log->push_back("remove"); }),
                 AlertButton::cancel([log] { log->push_back("cancel"); })});
    }
};
}  // namespace

TEST(PresentationTest, ConfirmationDialogActionsAndCancelOutside) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Events>();
    view::testing::Scene scene(Chooser{log}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<Chooser>();
    state.asking = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("Remove place?"));
    EXPECT_GT(scene.frameOf(scene.findText("Remove")).minY(), 600);
    scene.tap(scene.findText("Remove"));
    EXPECT_EQ(*log, Events{"remove"});
    EXPECT_FALSE(*state.asking);

    state.asking = true;
    scene.runUntilIdle();
    scene.tapAt({195, 100});  // on the dimmed window
    EXPECT_FALSE(*state.asking);
    EXPECT_FALSE(scene.findText("Remove place?"));
}

namespace {

// A row far down a scrolled list presents a sheet with a button.
struct ScrolledPresenter {
    struct State : view::ViewState {
        view::State<bool> shown{this, false};
        view::State<int> taps{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto shown = state.shown.binding();
        auto taps = state.taps.binding();
        return ScrollView(VStack(
            {Rectangle().fill(Color::gray()).frame(300, 900),
             Button([shown] { shown = true; }, Text(std::string("present"))).sheet(shown, [taps] {
                 return View(Button([taps] { taps = taps.get() + 1; }, Text(std::string("in the sheet"))));
             })}));
    }
};

}  // namespace

TEST(PresentationTest, ASheetPresentedInAScrolledViewTakesTouchesWhereItIsDrawn) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(view::View(ScrolledPresenter{}), {393, 852});
    scene.runUntilIdle();
    scene.setScrollOffset(scene.find("ScrollView"), {0, 600});
    scene.tap(scene.findText("present"));
    scene.runAnimations();
    const auto* button = scene.findText("in the sheet");
    ASSERT_TRUE(button);
    // Drawn over the whole window, not moved by the scroll offset above its place in the tree.
    EXPECT_GT(scene.frameOf(button).minY(), 0);
    scene.tap(button);
    EXPECT_EQ(*scene.state<ScrolledPresenter>().taps, 1);
}

namespace {
// Two alerts in a row on one flag: the first's button changes the kind and raises the flag again
// 0.1 s later, as a confirmation that leads to a second one does.
struct TwoStepAlert {
    struct State : view::ViewState {
        view::State<bool> showing{this, false};
        view::State<int> step{this, 1};
    };
    view::View body(State& state, view::Context& context) const {
        using namespace platform::view;
        auto weak = context.weak(state);
        return Text(std::string("page")).alert(state.showing.binding(), [&state, weak] {
            if (*state.step == 1)
                return Alert{Text(std::string("First")),
                             Text(std::string("Sure?")),
                             {AlertButton::default_(Text(std::string("Go on")), [weak] {
                                 if (auto* s = weak.get()) s->step = 2;
                                 platform::core::mainAsyncAfter(0.1, [weak] {
                                     if (auto* s = weak.get()) s->showing = true;
                                 });
                             })}};
            return Alert{Text(std::string("Second")),
                         Text(std::string("Really?")),
                         {AlertButton::default_(Text(std::string("OK")), [] {})}};
        });
    }
};
}  // namespace

TEST(PresentationTest, AnAlertShowsAgainATenthOfASecondAfterTheLastClosed) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(TwoStepAlert{}, {390, 800});
    scene.runUntilIdle();
    scene.state<TwoStepAlert>().showing = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("First"));
    scene.tap(scene.findText("Go on"));
    EXPECT_FALSE(scene.findText("First"));
    EXPECT_FALSE(scene.findText("Second"));
    scene.advance(0.1);
    EXPECT_TRUE(scene.findText("Second")) << scene.dump();
    EXPECT_TRUE(scene.findText("Really?"));
}

namespace {
// One presentation of each kind, shown from the start, titled "Weather".
struct EveryKind {
    enum class Kind { sheet, cover, alert, dialog };
    Kind kind;
    struct State : view::ViewState {
        view::State<bool> shown{this, true};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View under = VStack({Text(std::string("under")), Spacer()}).frame({.maxWidth = infinity});
        auto titled = [] {
            return View(
                NavigationStack(VStack({Text(std::string("content")), Spacer()})
                                    .navigationTitle(std::string("Weather"))
                                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)));
        };
        switch (kind) {
            case Kind::sheet:
                return under.sheet(state.shown.binding(), titled);
            case Kind::cover:
                return under.fullScreenCover(state.shown.binding(), nullptr, titled);
            case Kind::alert:
                return under.alert(Text(std::string("Weather")), state.shown.binding(),
                                   {AlertButton::cancel()}, Text(std::string("No connection")));
            case Kind::dialog:
                return under.confirmationDialog(
                    Text(std::string("Weather")), state.shown.binding(), Visibility::visible,
                    {AlertButton::destructive(Text(std::string("Remove")), [] {})});
        }
        return under;
    }
};
}  // namespace

// Each presentation's ground, bars and texts follow the appearance: the ground is light in the
// light one and dark in the dark one, and the title shows on it.
TEST(PresentationTest, EveryKindOfPresentationFollowsTheAppearance) {
    using Kind = EveryKind::Kind;
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::sheet, "sheet"}, {Kind::cover, "cover"}, {Kind::alert, "alert"}, {Kind::dialog, "dialog"}};
    for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        for (const auto& [kind, name] : kinds) {
            SCOPED_TRACE(std::string(name) + (scheme == view::ColorScheme::dark ? ", dark" : ", light"));
            platform::core::ManualMainQueue::installNew();
            view::testing::Scene scene(EveryKind{kind}, {390, 800});
            scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
            scene.runAnimations();
            const view::Node* title = scene.findText("Weather");
            ASSERT_TRUE(title) << scene.dump();
            const view::Rect frame = title->visualFrame();
            const Pixels pixels(scene.graph());
            const Pixels::RGBA ground = pixels.at(frame.minX() - 4, frame.midY());
            const int brightness = (ground.r + ground.g + ground.b) / 3;
            if (scheme == view::ColorScheme::dark)
                EXPECT_LT(brightness, 80) << ground.r << " " << ground.g << " " << ground.b;
            else
                EXPECT_GT(brightness, 200) << ground.r << " " << ground.g << " " << ground.b;
            EXPECT_GT(pixels.coverage(frame, ground), 0.05);
        }
    }
}

namespace {
// Forty rows, each a button that notes its number, in one presentation of each kind; the menu is
// opened by a tap on its label.
struct TallPresentation {
    enum class Kind { sheet, cover, alert, dialog, menu };
    Kind kind;
    std::shared_ptr<std::vector<int>> chosen;
    static constexpr int kRows = 40;
    struct State : view::ViewState {
        view::State<bool> shown{this, true};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<View> rows;
        std::vector<AlertButton> buttons;
        for (int i = 0; i < kRows; ++i) {
            auto choose = [chosen = chosen, i] { chosen->push_back(i); };
            const std::string label = "row " + std::to_string(i);
            rows.push_back(Button(choose, Text(label).frame({.maxWidth = infinity, .minHeight = 44})));
            buttons.push_back(AlertButton::default_(Text(label), choose));
        }
        View under = VStack({Text(std::string("under")), Spacer()}).frame({.maxWidth = infinity});
        switch (kind) {
            case Kind::sheet:
                return under.sheet(state.shown.binding(), [rows] { return View(VStack(rows)); });
            case Kind::cover:
                return under.fullScreenCover(state.shown.binding(), nullptr,
                                             [rows] { return View(VStack(rows)); });
            case Kind::alert:
                return under.alert(Text(std::string("Places")), state.shown.binding(), buttons);
            case Kind::dialog:
                return under.confirmationDialog(Text(std::string("Places")), state.shown.binding(),
                                                Visibility::visible, buttons);
            case Kind::menu:
                return VStack({Menu(Text(std::string("open")), buttons), Spacer()});
        }
        return under;
    }
};

// The innermost scroll view around a node.
const view::Node* scrollViewAround(const view::Node* node) {
    for (const view::Node* n = node; n; n = n->parent())
        if (n->element().typeName() == "ScrollView") return n;
    return nullptr;
}

bool inside(const view::Rect& outer, const view::Rect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.maxX() <= outer.maxX() + 0.5 &&
           inner.minY() >= outer.minY() - 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}
}  // namespace

// A sheet, a cover, an alert, a dialog or a menu taller than the window stays inside it and
// scrolls: its first row shows at the top, the wheel or a drag brings its last row into view,
// and a tap there chooses it. Pulled down at its top, a tall sheet still closes.
TEST(PresentationTest, APresentationTallerThanTheWindowStaysInsideItAndScrolls) {
    using Kind = TallPresentation::Kind;
    const std::pair<Kind, const char*> kinds[] = {{Kind::sheet, view::presentation::kSheetIdentifier},
                                                  {Kind::cover, view::presentation::kCoverIdentifier},
                                                  {Kind::alert, view::presentation::kAlertIdentifier},
                                                  {Kind::dialog, view::presentation::kDialogIdentifier},
                                                  {Kind::menu, view::presentation::kDialogIdentifier}};
    const view::Rect window{{0, 0}, {390, 800}};
    for (const auto& [kind, identifier] : kinds) {
        for (const bool wheel : {true, false}) {
            SCOPED_TRACE(std::string(identifier) + (kind == Kind::menu ? " (menu)" : "") +
                         (wheel ? ", the wheel" : ", a drag"));
            platform::core::ManualMainQueue::installNew();
            auto chosen = std::make_shared<std::vector<int>>();
            view::testing::Scene scene(TallPresentation{kind, chosen}, window.size);
            scene.runAnimations();
            if (kind == Kind::menu) {
                scene.tap(scene.findText("open"));
                scene.runAnimations();
            }
            const view::Node* presented = scene.findIdentifier(identifier);
            ASSERT_TRUE(presented) << scene.dump();
            EXPECT_TRUE(inside(window, presented->children()[0]->visualFrame()))
                << presented->children()[0]->visualFrame().minY();
            const view::Node* first = scene.findText("row 0");
            ASSERT_TRUE(first);
            const view::Node* scroll = scrollViewAround(first);
            ASSERT_TRUE(scroll) << "the rows do not scroll";
            EXPECT_TRUE(inside(window, scroll->visualFrame()));
            EXPECT_TRUE(inside(scroll->visualFrame(), first->visualFrame()));

            const std::string lastText = "row " + std::to_string(TallPresentation::kRows - 1);
            auto lastShown = [&] {
                const view::Node* last = scene.findText(lastText);
                return last && inside(scroll->visualFrame(), last->visualFrame());
            };
            const view::Rect area = scroll->visualFrame();
            for (int turn = 0; turn < 40 && !lastShown(); ++turn) {
                if (wheel)
                    scene.pointer().scrollWheel(area.center(), {0, 1});
                else
                    scene.dragAt({area.midX(), area.maxY() - 20}, {area.midX(), area.minY() + 20}, 10, 0.5);
                scene.runAnimations();
            }
            ASSERT_TRUE(lastShown()) << "offset " << view::scrollOffsetOf(*scroll).y;
            EXPECT_FALSE(inside(scroll->visualFrame(), scene.findText("row 0")->visualFrame()));
            scene.tap(scene.findText(lastText));
            EXPECT_EQ(*chosen, std::vector<int>{TallPresentation::kRows - 1});

            if (kind == Kind::sheet) {
                view::setScrollOffset(const_cast<view::Node&>(*scroll), {0, 0});
                scene.runAnimations();
                ASSERT_TRUE(scene.swipeDownSheet(0.5));
                scene.runAnimations();
                EXPECT_FALSE(scene.findIdentifier(identifier));
            }
        }
    }
}

namespace {
// A page of sixty rows in a scroll view whose tenth row opens what is presented: a menu of
// `options` places, as the component picker's place chooser is, or an alert asking to go on.
struct PageUnderAPresentation {
    enum class Kind { menu, alert };
    Kind kind;
    int options;
    struct State : view::ViewState {
        view::State<bool> asking{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<AlertButton> places;
        for (int i = 0; i < options; ++i)
            places.push_back(AlertButton::default_(Text("place " + std::to_string(i))));
        auto asking = state.asking.binding();
        std::vector<View> rows;
        for (int i = 0; i < 60; ++i) {
            View row = Text("row " + std::to_string(i)).frame({.maxWidth = infinity, .minHeight = 44});
            if (i == 10 && kind == Kind::menu) row = Menu(row, places);
            if (i == 10 && kind == Kind::alert)
                row = Button([asking] { asking = true; }, row)
                          .alert(Text(std::string("Go on?")), asking,
                                 {AlertButton::default_(Text(std::string("Go on"))), AlertButton::cancel()});
            rows.push_back(row);
        }
        return ScrollView(VStack(alignment::leading, 0, rows));
    }
};
}  // namespace

// Shown over a page whose scroll view holds the row that opened it, a menu or an alert takes the
// wheel and the touchpad: over the dimmed window, over its cancel button and over its own body
// the page behind stays where it was. A menu taller than the window still scrolls its own places.
TEST(PresentationTest, TheWheelOrTheTouchpadOverAPresentationLeavesThePageBehindItWhereItWas) {
    using Kind = PageUnderAPresentation::Kind;
    struct Case {
        const char* name;
        Kind kind;
        int options;
        const char* identifier;
    };
    const Case cases[] = {
        {"a short menu", Kind::menu, 3, view::presentation::kDialogIdentifier},
        {"a menu taller than the window", Kind::menu, 40, view::presentation::kDialogIdentifier},
        {"an alert", Kind::alert, 0, view::presentation::kAlertIdentifier}};
    enum class Over { dimmedWindow, cancel, body };
    const std::pair<Over, const char*> places[] = {{Over::dimmedWindow, "over the dimmed window"},
                                                   {Over::cancel, "over Cancel"},
                                                   {Over::body, "over its body"}};
    for (const auto& c : cases) {
        for (const auto& [over, where] : places) {
            for (const bool touchpad : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", " + where +
                             (touchpad ? ", the touchpad" : ", the wheel"));
                platform::core::ManualMainQueue::installNew();
                view::testing::Scene scene(PageUnderAPresentation{c.kind, c.options}, {390, 800});
                scene.runAnimations();
                const view::Node* page = scrollViewAround(scene.findText("row 0"));
                ASSERT_TRUE(page);
                scene.setScrollOffset(page, {0, 200});
                scene.tap(scene.findText("row 10"));
                scene.runAnimations();
                const view::Node* presented = scene.findIdentifier(c.identifier);
                ASSERT_TRUE(presented) << scene.dump();
                const view::Node* body = scene.findText(c.kind == Kind::menu ? "place 0" : "Go on?");
                ASSERT_TRUE(body);
                const view::Node* own = scrollViewAround(body);
                ASSERT_TRUE(own && own != page);
                const bool ownScrolls = c.options == 40 && over == Over::body;

                const view::Rect content = presented->children()[0]->visualFrame();
                view::Point point{content.midX(), content.minY() / 2};
                if (over == Over::cancel) point = scene.findText("Cancel")->visualFrame().center();
                if (over == Over::body) point = body->visualFrame().center();
                ASSERT_GE(content.minY(), 40);  // room on the dimmed window above it
                if (touchpad) {
                    for (int move = 0; move < 10; ++move)
                        scene.pointer().scroll(point, {0, 25}, view::ScrollUnit::points);
                    scene.pointer().scrollDecelerate({0, 0});
                } else {
                    for (int step = 0; step < 3; ++step) scene.pointer().scrollWheel(point, {0, 1});
                }
                scene.runAnimations();
                EXPECT_EQ(scene.scrollOffset(page).y, 200);
                if (ownScrolls)
                    EXPECT_GT(view::scrollOffsetOf(*own).y, 0);
                else
                    EXPECT_EQ(view::scrollOffsetOf(*own).y, 0);
                ASSERT_TRUE(scene.findIdentifier(c.identifier)) << "the scroll closed it";
            }
        }
    }
}
