#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/view/Deferred.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;

namespace {

struct Counter {
    std::map<std::string, int> appear;
};

struct Detail {
    view::View body() const { return view::Text(std::string("detail")); }
};

struct TabRoot {
    std::shared_ptr<Counter> counter;
    struct State : view::ViewState {
        view::State<int> selectedTab{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto tab = [this](std::string name) {
            return NavigationView(
                VStack({Text(name), NavigationLink(Detail{}, Text(name + " link")), Spacer()})
                    .onAppear([c = counter, name] { ++c->appear[name]; }));
        };
        return TabView(state.selectedTab.binding(),
                       {tab("weather").tabItem(Text(std::string("Weather"))).tag(0),
                        tab("places").tabItem(Text(std::string("Places"))).tag(1),
                        tab("settings").tabItem(Text(std::string("Settings"))).tag(3)});
    }
};

}  // namespace

TEST(TabViewTest, SwitchingTabsKeepsEachTabsStack) {
    platform::core::ManualMainQueue::installNew();
    auto counter = std::make_shared<Counter>();
    view::testing::Scene scene(TabRoot{counter}, {390, 800});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("weather"));
    EXPECT_FALSE(scene.findText("places"));
    EXPECT_EQ(counter->appear["places"], 0);  // not built before it is first selected
    const auto* bar = scene.findText("Weather");
    ASSERT_TRUE(bar);
    EXPECT_GE(scene.frameOf(bar).minY(), 800 - view::tabs::kTabBarHeight);

    scene.tap(scene.findText("weather link"));
    EXPECT_TRUE(scene.findText("detail"));

    ASSERT_TRUE(scene.selectTab(3));
    EXPECT_EQ(*scene.state<TabRoot>().selectedTab, 3);
    EXPECT_TRUE(scene.findText("settings"));
    EXPECT_FALSE(scene.findText("detail"));
    EXPECT_EQ(counter->appear["settings"], 1);

    // The binding selects too; the weather tab comes back with its pushed page.
    scene.state<TabRoot>().selectedTab = 0;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("detail"));
    EXPECT_TRUE(scene.goBack());
    EXPECT_TRUE(scene.findText("weather"));

    ASSERT_TRUE(scene.selectTab(3));
    EXPECT_EQ(counter->appear["settings"], 2);  // appears again when selected again
    EXPECT_EQ(counter->appear["places"], 0);
}

namespace {
struct Pager {
    struct State : view::ViewState {
        view::State<int> pageIndex{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<View> pages;
        for (int i = 0; i < 4; ++i) pages.push_back(Text("page " + std::to_string(i)).tag(i));
        return TabView(state.pageIndex.binding(), pages)
            .tabViewStyle(PageTabViewStyle(IndexDisplayMode::automatic))
            .indexViewStyle(PageIndexViewStyle(BackgroundDisplayMode::always));
    }
};
}  // namespace

TEST(TabViewTest, PagesFollowTheSelectionBinding) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Pager{}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<Pager>();
    EXPECT_TRUE(scene.findText("page 0"));
    EXPECT_FALSE(scene.findText("page 1"));
    EXPECT_TRUE(scene.findIdentifier("page.index"));

    ASSERT_TRUE(scene.swipePage());
    EXPECT_EQ(*state.pageIndex, 1);
    EXPECT_TRUE(scene.findText("page 1"));
    EXPECT_NEAR(scene.frameOf(scene.findText("page 1")).midX(), 195, 1);

    scene.swipePage();
    scene.swipePage();
    scene.swipePage();  // past the last page: stays
    EXPECT_EQ(*state.pageIndex, 3);
    scene.swipePage(false);
    EXPECT_EQ(*state.pageIndex, 2);

    // A short drag springs back.
    const auto* page = scene.findText("page 2");
    scene.dragAt({200, 400}, {150, 400}, 10, 1.0);
    scene.runAnimations();
    EXPECT_EQ(*state.pageIndex, 2);
    EXPECT_NEAR(scene.frameOf(page).midX(), 195, 1);

    state.pageIndex = 0;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("page 0"));
}

namespace {
struct PageCounts {
    std::vector<int> appear = std::vector<int>(4), disappear = std::vector<int>(4);
};

struct CountedPager {
    std::shared_ptr<PageCounts> counts;
    struct State : view::ViewState {
        view::State<int> pageIndex{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<View> pages;
        for (int i = 0; i < 4; ++i)
            pages.push_back(Text("page " + std::to_string(i))
                                .frame({.maxWidth = infinity, .maxHeight = infinity})
                                .onAppear([c = counts, i] { ++c->appear[std::size_t(i)]; })
                                .onDisappear([c = counts, i] { ++c->disappear[std::size_t(i)]; })
                                .tag(i));
        return TabView(state.pageIndex.binding(), pages).tabViewStyle(PageTabViewStyle());
    }
};
}  // namespace

TEST(TabViewTest, PagesAppearWhenShownAndDisappearWhenSwipedAway) {
    using Counts = std::vector<int>;
    platform::core::ManualMainQueue::installNew();
    auto counts = std::make_shared<PageCounts>();
    view::testing::Scene scene(CountedPager{counts}, {390, 800});
    scene.runUntilIdle();
    EXPECT_EQ(counts->appear, (Counts{1, 0, 0, 0}));
    EXPECT_EQ(counts->disappear, (Counts{0, 0, 0, 0}));

    ASSERT_TRUE(scene.swipePage());
    scene.runAnimations();
    EXPECT_EQ(counts->appear, (Counts{1, 1, 0, 0}));
    EXPECT_EQ(counts->disappear, (Counts{1, 0, 0, 0}));

    // Swiped back: page 0 appears again, page 1 goes.
    ASSERT_TRUE(scene.swipePage(false));
    scene.runAnimations();
    EXPECT_EQ(counts->appear, (Counts{2, 1, 0, 0}));
    EXPECT_EQ(counts->disappear, (Counts{1, 1, 0, 0}));

    // A short drag shows page 1 part-way; springing back, it goes again.
    scene.dragAt({200, 400}, {150, 400}, 10, 1.0);
    scene.runAnimations();
    EXPECT_EQ(*scene.state<CountedPager>().pageIndex, 0);
    EXPECT_EQ(counts->appear, (Counts{2, 2, 0, 0}));
    EXPECT_EQ(counts->disappear, (Counts{1, 2, 0, 0}));

    // Selected through the binding without animation: only the page selected appears.
    scene.state<CountedPager>().pageIndex = 3;
    scene.runUntilIdle();
    EXPECT_EQ(counts->appear, (Counts{2, 2, 0, 1}));
    EXPECT_EQ(counts->disappear, (Counts{2, 2, 0, 0}));
    EXPECT_TRUE(scene.findText("page 3"));
}

TEST(TabViewTest, WithoutABindingTheTabViewKeepsItsOwnSelection) {
    using namespace platform::view;
    platform::core::ManualMainQueue::installNew();
    auto tabs = [] {
        return std::vector<View>{Text("first").tabItem(Text(std::string("One"))).tag(0),
                                 Text("second").tabItem(Text(std::string("Two"))).tag(1)};
    };
    view::testing::Scene bar(TabView(tabs()), {390, 800});
    bar.runUntilIdle();
    ASSERT_TRUE(bar.selectTab(1));
    EXPECT_TRUE(bar.findText("second")) << bar.dump();
    EXPECT_FALSE(bar.findText("first"));

    view::testing::Scene pager(TabView(tabs()).tabViewStyle(PageTabViewStyle()), {390, 800});
    pager.runUntilIdle();
    ASSERT_TRUE(pager.swipePage());
    EXPECT_NEAR(pager.frameOf(pager.findText("second")).midX(), 195, 1);
    pager.swipePage(false);
    EXPECT_NEAR(pager.frameOf(pager.findText("first")).midX(), 195, 1);
}

namespace {
// Pages that scroll up and down, as a dashboard's do: a sideways swipe still turns them, and an
// upward drag still scrolls the page.
struct ScrollingPages {
    struct State : view::ViewState {
        view::State<int> page{this, 0};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<View> pages;
        for (int i = 0; i < 3; ++i)
            pages.push_back(ScrollView(ScrollAxes::vertical, true,
                                       VStack({Text("page " + std::to_string(i)).frame(200, 1200)}))
                                .tag(i));
        return TabView(state.page.binding(), pages).tabViewStyle(PageTabViewStyle());
    }
};
}  // namespace

TEST(TabViewTest, PagesThatScrollVerticallyStillSwipeSideways) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(ScrollingPages{}, {393, 700});
    scene.runUntilIdle();
    ASSERT_TRUE(scene.swipePage(true));
    scene.runUntilIdle();
    EXPECT_EQ(*scene.state<ScrollingPages>().page, 1);
    const auto* scroll = scene.find("ScrollView");
    ASSERT_NE(scroll, nullptr);
    scene.drag(scroll, {0, -300});
    scene.runAnimations();
    EXPECT_EQ(*scene.state<ScrollingPages>().page, 1);
    EXPECT_GT(scene.scrollOffset(scroll).y, 100) << scene.dump();
}

namespace {
// Four pages described when built, each a tile; `described` counts each page's descriptions.
struct PageTile {
    int index = 0;
    view::View body() const {
        using namespace platform::view;
        return ZStack({Rectangle().fill(Color(0x204060 + 0x101010 * std::uint32_t(index))),
                       Text("tile " + std::to_string(index))})
            .frame(300, 200);
    }
};

struct DeferredPages {
    std::shared_ptr<std::vector<int>> described;
    struct State : view::ViewState {
        view::State<int> page{this, 0};
        view::State<int> renders{this, 0};  // raised to describe the pager again
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        std::vector<View> pages;
        for (int i = 0; i < 4; ++i)
            pages.push_back(Deferred([counts = described, i] {
                                ++(*counts)[std::size_t(i)];
                                return View(PageTile{i}).frame({.maxWidth = infinity, .maxHeight = infinity});
                            }).tag(i));
        return TabView(state.page.binding(), pages).tabViewStyle(PageTabViewStyle());
    }
};

}  // namespace

TEST(TabViewTest, APageIsDescribedOnlyOnceThePagerBuildsIt) {
    using Counts = std::vector<int>;
    platform::core::ManualMainQueue::installNew();
    auto described = std::make_shared<std::vector<int>>(4);
    view::testing::Scene scene(DeferredPages{described}, {390, 800});
    scene.runUntilIdle();
    EXPECT_EQ(*described, (Counts{1, 0, 0, 0}));
    EXPECT_TRUE(scene.findText("tile 0"));

    ASSERT_TRUE(scene.swipePage());
    scene.runAnimations();
    EXPECT_TRUE(scene.findText("tile 1"));
    EXPECT_EQ((*described)[2], 0) << "a page not yet on screen";
    EXPECT_EQ((*described)[3], 0);
    // Described again, the pager describes the pages it has built, and those alone.
    const Counts before = *described;
    scene.state<DeferredPages>().renders = 1;
    scene.runUntilIdle();
    EXPECT_EQ(*described, (Counts{before[0] + 1, before[1] + 1, 0, 0}));
}

TEST(TabViewTest, TheIndexOfManyPagesLiesOverThePagerWithoutWideningIt) {
    using namespace platform::view;
    platform::core::ManualMainQueue::installNew();
    std::vector<View> pages;
    // Sixty dots are far wider than the window.
    for (int i = 0; i < 60; ++i)
        pages.push_back(
            Text("page " + std::to_string(i)).frame({.maxWidth = infinity, .maxHeight = infinity}).tag(i));
    view::testing::Scene scene(TabView(pages).tabViewStyle(PageTabViewStyle(IndexDisplayMode::always)),
                               {390, 800});
    scene.runUntilIdle();
    const auto* strip = scene.find("PageStrip");
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->frame().width(), 390, 0.5);
    EXPECT_NEAR(scene.frameOf(scene.findText("page 0")).midX(), 195, 1);
    ASSERT_TRUE(scene.findIdentifier("page.index"));
    EXPECT_NEAR(scene.frameOf(scene.findIdentifier("page.index")).midX(), 195, 1);
    ASSERT_TRUE(scene.swipePage());
    EXPECT_NEAR(scene.frameOf(scene.findText("page 1")).midX(), 195, 1);
}
