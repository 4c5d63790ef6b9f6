#include <gtest/gtest.h>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;

namespace {

struct Log {
    std::vector<std::string> events;
};

// The third page: a button that dismisses it.
struct Leaf {
    std::shared_ptr<Log> log;
    view::View body(view::Context& context) const {
        using namespace platform::view;
        auto dismiss = dismissAction(context);
        return VStack(
                   {Text(std::string("leaf")), Button([dismiss] { dismiss(); }, Text(std::string("close")))})
            .navigationTitle(std::string("Leaf"))
            .onAppear([log = log] { log->events.push_back("leaf appear"); })
            .onDisappear([log = log] { log->events.push_back("leaf disappear"); });
    }
};

// The second page: links on to the leaf, with its own flag.
struct Middle {
    std::shared_ptr<Log> log;
    struct State : view::ViewState {
        view::State<bool> showLeaf{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({Text(std::string("middle")),
                       NavigationLink(state.showLeaf.binding(), Leaf{log}, Text(std::string("to leaf")))})
            .navigationTitle(std::string("Middle"))
            .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, Text(std::string("Edit")))})
            .onAppear([log = log] { log->events.push_back("middle appear"); })
            .onDisappear([log = log] { log->events.push_back("middle disappear"); });
    }
};

struct Root {
    std::shared_ptr<Log> log;
    struct State : view::ViewState {
        view::State<bool> showMiddle{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return NavigationView(
            VStack({Text(std::string("root")),
                    NavigationLink(state.showMiddle.binding(), Middle{log}, Text(std::string("to middle"))),
                    Spacer()})
                .navigationTitle(std::string("Places"))
                .onAppear([log = log] { log->events.push_back("root appear"); })
                .onDisappear([log = log] { log->events.push_back("root disappear"); }));
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(NavigationTest, BoundLinkPushesAndAClearedFlagPopsTheWholeStack) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Log>();
    view::testing::Scene scene(Root{log}, {390, 800});
    scene.runUntilIdle();
    // The destinations exist as values but are not built: their appear actions wait.
    EXPECT_EQ(log->events, Events{"root appear"});
    EXPECT_FALSE(scene.findText("middle"));

    auto& root = scene.state<Root>();
    root.showMiddle = true;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("middle")) << scene.dump();
    EXPECT_FALSE(scene.findText("root"));  // covered
    EXPECT_EQ(log->events, (Events{"root appear", "root disappear", "middle appear"}));

    scene.tap(scene.findText("to leaf"));
    ASSERT_TRUE(scene.findText("leaf"));
    log->events.clear();

    // Clearing the first flag pops both pages; the root is shown again and appears again.
    root.showMiddle = false;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("root"));
    EXPECT_FALSE(scene.findText("leaf"));
    EXPECT_FALSE(scene.findText("middle"));
    EXPECT_EQ(log->events, (Events{"middle disappear", "leaf disappear", "root appear"}));
}

TEST(NavigationTest, BackButtonAndDismissPopAndClearTheFlags) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Log>();
    view::testing::Scene scene(Root{log}, {390, 800});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.goBack());  // no back button on the root page

    scene.tap(scene.findText("to middle"));
    EXPECT_TRUE(scene.state<Root>().showMiddle);
    const auto* middle = scene.find<Middle>();
    ASSERT_TRUE(middle);
    scene.tap(scene.findText("to leaf"));
    auto& middleState = scene.state<Middle>(middle);
    EXPECT_TRUE(*middleState.showLeaf);

    log->events.clear();
    scene.tap(scene.findText("close"));  // the leaf's dismiss action
    EXPECT_FALSE(*middleState.showLeaf);
    EXPECT_TRUE(scene.findText("middle"));
    EXPECT_EQ(log->events, (Events{"leaf disappear", "middle appear"}));

    EXPECT_TRUE(scene.goBack());
    EXPECT_FALSE(scene.state<Root>().showMiddle);
    EXPECT_TRUE(scene.findText("root"));
}

TEST(NavigationTest, BarShowsTitlesBackButtonAndToolbarItems) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Log>();
    view::testing::Scene scene(Root{log}, {390, 800});
    scene.runUntilIdle();

    // The root page: a large title under the bar; the content starts below both.
    const auto* title = scene.findText("Places");
    ASSERT_TRUE(title);
    EXPECT_GE(scene.frameOf(title).minY(), view::navigation::kBarHeight);
    EXPECT_GE(scene.frameOf(scene.findText("root")).minY(),
              view::navigation::kBarHeight + view::navigation::kLargeTitleHeight);

    scene.tap(scene.findText("to middle"));
    // A pushed page: an inline title in the bar, the back button, the toolbar item at the trailing end.
    const auto* inlineTitle = scene.findText("Middle");
    ASSERT_TRUE(inlineTitle);
    EXPECT_LT(scene.frameOf(inlineTitle).maxY(), view::navigation::kBarHeight);
    EXPECT_NEAR(scene.frameOf(inlineTitle).midX(), 195, 1);
    const auto* back = scene.findIdentifier(view::navigation::kBackButtonIdentifier);
    ASSERT_TRUE(back);
    EXPECT_LT(scene.frameOf(back).minX(), 40);
    EXPECT_GT(scene.frameOf(scene.findText("Edit")).minX(), 300);
    EXPECT_GE(scene.frameOf(scene.findText("middle")).minY(), view::navigation::kBarHeight);
}

namespace {
struct HiddenBar {
    view::View body() const {
        using namespace platform::view;
        return NavigationView(VStack({Text(std::string("top")), Spacer()})
                                  .navigationTitle(std::string("T"))
                                  .navigationBarHidden());
    }
};
}  // namespace

TEST(NavigationTest, HiddenBarGivesTheContentTheWholePage) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(HiddenBar{}, {390, 800});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findText("T"));
    EXPECT_DOUBLE_EQ(scene.frameOf(scene.findText("top")).minY(), 0);
}

namespace {
// A page whose content sets its bar's items only in one of its states, re-rendering alone.
struct Switching {
    struct State : view::ViewState {
        view::State<bool> withItems{this, true};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View content = Text(std::string("content"));
        if (*state.withItems)
            return VStack({content}).toolbar(
                {ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, Text(std::string("Edit")))});
        return VStack({content});
    }
};
}  // namespace

TEST(NavigationTest, ItemsTheContentNoLongerSetsLeaveTheBar) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(view::NavigationView(Switching{}), {393, 600});
    scene.runUntilIdle();
    EXPECT_NE(scene.findText("Edit"), nullptr);
    scene.state<Switching>().withItems = false;
    scene.runUntilIdle();
    EXPECT_EQ(scene.findText("Edit"), nullptr);
    scene.state<Switching>().withItems = true;
    scene.runUntilIdle();
    EXPECT_NE(scene.findText("Edit"), nullptr);
}

namespace {
// A page's content with two toolbars around it, the inner one showing a count; the content
// re-renders alone when the count changes.
struct Counting {
    struct State : view::ViewState {
        view::State<int> count{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return VStack({Text(std::string("content"))})
            .toolbar(
                {ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, Text("count %d", {*state.count}))})
            .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, Text(std::string("Done")))});
    }
};
}  // namespace

TEST(NavigationTest, ContentThatRendersAloneShowsItsNewItemsWithoutRenderingAgain) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(view::NavigationView(Counting{}), {393, 600});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("count 0"));
    const view::Node* content = scene.find<Counting>();
    for (int count = 1; count <= 3; ++count) {
        const int renders = content->renderCount();
        scene.state<Counting>().count = count;
        scene.runUntilIdle();
        EXPECT_EQ(content->renderCount(), renders + 1) << "the page does not build its content again";
        const view::Node* item = scene.findText("count " + std::to_string(count));
        ASSERT_TRUE(item) << scene.dump();
        EXPECT_FALSE(scene.findText("count " + std::to_string(count - 1)));
        // The items keep their order: the count, then the other toolbar's item after it.
        EXPECT_LT(scene.frameOf(item).minX(), scene.frameOf(scene.findText("Done")).minX());
    }
}

namespace {
// A page titled `from` inline, whose link pushes a page titled `to` inline.
struct TitledPages {
    std::string from, to;
    std::string trailing = {};  // a toolbar button's label, if any
    view::View body() const {
        using namespace platform::view;
        View second = Text(std::string("second"))
                          .navigationTitle(to)
                          .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
        if (!trailing.empty())
            second = second.toolbar(
                {ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, Button([] {}, Text(trailing)))});
        return NavigationView(VStack({NavigationLink(second, Text(std::string("push"))), Spacer()})
                                  .navigationTitle(from)
                                  .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_));
    }
};
}  // namespace

TEST(NavigationTest, TheBackLabelShortensRatherThanRunIntoTheTitle) {
    platform::core::ManualMainQueue::installNew();
    struct Case {
        const char* from;
        const char* to;
        std::optional<std::string> label;  // none: the chevron alone
    };
    for (const Case& c :
         {Case{"Hygrometer", "Humidity", std::string("Hygrometer")},
          Case{"Thermometer", "About the thermometer", view::localizedText("Back")},
          Case{"Thermometer", "An information page with a very long title indeed", std::nullopt}}) {
        SCOPED_TRACE(c.to);
        view::testing::Scene scene(TitledPages{c.from, c.to}, {393, 800});
        scene.runUntilIdle();
        scene.tap(scene.findText("push"));
        scene.runAnimations();
        const auto* back = scene.findIdentifier(view::navigation::kBackButtonIdentifier);
        ASSERT_TRUE(back);
        const auto texts = scene.texts(back);
        if (c.label) {
            EXPECT_EQ(texts, std::vector<std::string>{*c.label});
            const auto* title = scene.findText(c.to);
            ASSERT_TRUE(title);
            EXPECT_LE(scene.frameOf(back).maxX(), scene.frameOf(title).minX());
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // The back button takes its taps even under a title that reaches over it.
        ASSERT_TRUE(scene.goBack());
        scene.runAnimations();
        EXPECT_TRUE(scene.findText("push")) << c.to;
    }
}

// A long title moves off the centre to clear a wide toolbar button, and is cut short where even
// the room between the two ends is too narrow: it never runs into either.
TEST(NavigationTest, TheTitleKeepsClearOfTheItemsBesideIt) {
    platform::core::ManualMainQueue::installNew();
    struct Case {
        const char* from;
        const char* to;
        const char* button;
        bool whole;
    };
    for (const Case& c :
         {Case{"Indietro", "Aggiungi componenti", "Aggiungi", true},
          Case{"Picker", "Eine Seite mit einem wirklich sehr langen Titel", "Hinzufügen", false}}) {
        SCOPED_TRACE(c.to);
        view::testing::Scene scene(TitledPages{c.from, c.to, c.button}, {393, 800});
        scene.runUntilIdle();
        scene.tap(scene.findText("push"));
        scene.runAnimations();
        const auto* title = scene.findText(c.to);
        const auto* button = scene.findText(c.button);
        const auto* back = scene.findIdentifier(view::navigation::kBackButtonIdentifier);
        ASSERT_TRUE(title && button && back);
        EXPECT_LE(scene.frameOf(title).maxX(), scene.frameOf(button).minX());
        EXPECT_LE(scene.frameOf(back).maxX(), scene.frameOf(title).minX());
        EXPECT_EQ(view::textLayoutOf(*title)->truncated, !c.whole);
    }
}

// A large title too long for one line at its size shrinks a little rather than being cut short.
TEST(NavigationTest, ALongLargeTitleShrinksToShowWhole) {
    platform::core::ManualMainQueue::installNew();
    for (const char* title :
         {"Passwort zurücksetzen", "Réinitialiser le mot de passe", "Restablecer contraseña"}) {
        SCOPED_TRACE(title);
        view::testing::Scene scene(
            view::NavigationView(view::Text(std::string("page")).navigationTitle(std::string(title))),
            {393, 800});
        scene.runUntilIdle();
        const auto* shown = scene.findText(title);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(view::textLayoutOf(*shown)->truncated);
    }
}

namespace {

// A root page that, like a screen reloading, shows a spinner in place of its links while it loads.
struct Reloading {
    std::shared_ptr<Log> log;
    struct State : view::ViewState {
        view::State<bool> loading{this, false};
        view::State<bool> showMiddle{this, false};
        view::State<int> renders{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View content = *state.loading
                           ? View(ProgressView())
                           : View(VStack({NavigationLink(state.showMiddle.binding(), Middle{log},
                                                         Text(std::string("to middle"))),
                                          NavigationLink(Leaf{log}, Text(std::string("to leaf")))}));
        return NavigationView(VStack({Text("root " + std::to_string(*state.renders)), content, Spacer()}));
    }
};

}  // namespace

TEST(NavigationTest, APageGoesWhenTheLinkThatPushedItLeavesTheTree) {
    platform::core::ManualMainQueue::installNew();
    auto log = std::make_shared<Log>();
    view::testing::Scene scene(Reloading{log}, {390, 800});
    scene.runUntilIdle();
    auto& root = scene.state<Reloading>();

    // Pushed through the bound link, with a page above it.
    scene.tap(scene.findText("to middle"));
    scene.tap(scene.findText("to leaf"));
    ASSERT_TRUE(scene.findText("leaf"));
    // A render of the root that keeps the link keeps the pages.
    root.renders = 1;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("leaf"));

    // The root reloads: its link leaves the tree, its page and the one above go, the flag clears.
    root.loading = true;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("root 1")) << scene.dump();
    EXPECT_FALSE(scene.find<Middle>());
    EXPECT_FALSE(scene.find<Leaf>());
    EXPECT_FALSE(*root.showMiddle);
    // Back again, the link pushes nothing by itself.
    root.loading = false;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("to middle"));
    EXPECT_FALSE(scene.find<Middle>());

    // The same for a link without a flag.
    scene.tap(scene.findText("to leaf"));
    ASSERT_TRUE(scene.find<Leaf>());
    root.loading = true;
    scene.runUntilIdle();
    EXPECT_FALSE(scene.find<Leaf>());
    root.loading = false;
    scene.runUntilIdle();
    EXPECT_FALSE(scene.find<Leaf>());
    EXPECT_TRUE(scene.findText("to leaf"));
}
