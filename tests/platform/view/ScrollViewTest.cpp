// Scroll views under a mouse wheel and a touchpad, nested as the app nests them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/view/PointerInput.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/ScrollViewIn.h"

namespace view = platform::view;
using namespace platform::view;
using platform::view::testing::Scene;
using testing_support::scrollViewIn;

namespace {

// A page 400 points high: a header, a strip of 20 chips 60 wide, a short list that fits its
// frame, a map-like view that zooms by the wheel, and 30 rows 40 high.
struct Page {
    int* zooms = nullptr;
    View body() const {
        std::vector<int> chips, rows, few{0, 1};
        for (int i = 0; i < 20; ++i) chips.push_back(i);
        for (int i = 0; i < 30; ++i) rows.push_back(i);
        int* zooms = this->zooms;
        return ScrollView(
                   VStack(
                       alignment::leading, 0,
                       {Rectangle().fill(Color::gray()).frame(300, 100),
                        ScrollView(ScrollAxes::horizontal, false,
                                   HStack(alignment::center, 0,
                                          {ForEach(chips,
                                                   [](int i) {
                                                       return Text("chip " + std::to_string(i)).frame(60, 40);
                                                   })}))
                            .frame(300, 40)
                            .accessibilityIdentifier("strip"),
                        ScrollView(
                            VStack(alignment::leading, 0,
                                   {ForEach(few,
                                            [](int i) {
                                                return Text("short " + std::to_string(i)).frame(300, 40);
                                            })}))
                            .frame(300, 100)
                            .accessibilityIdentifier("short"),
                        Rectangle().frame(300, 100).gesture(ScrollWheelGesture{}.onChanged(
                            [zooms](const ScrollWheelGesture::Value&) { ++*zooms; })),
                        ForEach(rows,
                                [](int i) { return Text("row " + std::to_string(i)).frame(300, 40); })}))
            .accessibilityIdentifier("page");
    }
};

class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        scene = std::make_unique<Scene>(Page{&zooms}, Size{300, 400});
        scene->runUntilIdle();
        page = scrollViewIn(scene->findIdentifier("page"));
        strip = scrollViewIn(scene->findIdentifier("strip"));
        ASSERT_TRUE(page && strip);
    }
    Point over(const char* identifier) const {
        return scene->findIdentifier(identifier)->visualFrame().center();
    }

    int zooms = 0;
    std::unique_ptr<Scene> scene;
    const Node* page = nullptr;
    const Node* strip = nullptr;
};

// Content: 100 + 40 + 100 + 100 + 30 × 40 = 1540 points high in 400; the strip 20 × 60 = 1200
// wide in 300.
constexpr double kPageEnd = 1140, kStripEnd = 900;

TEST_F(ScrollViewTest, TheInnermostViewThatScrollsTheWayTheInputGoesTakesIt) {
    auto& pointer = scene->pointer();
    const double pageStep = scrolling::wheelStep(400), stripStep = scrolling::wheelStep(300);

    // The wheel over the sideways strip scrolls the page around it; the strip takes sideways steps.
    EXPECT_TRUE(pointer.scroll(over("strip"), {0, 1}, ScrollUnit::wheelSteps));
    scene->runUntilIdle();
    EXPECT_NEAR(scrollOffsetOf(*page).y, pageStep, 1e-9);
    EXPECT_EQ(scrollOffsetOf(*strip).x, 0);
    EXPECT_TRUE(pointer.scroll(over("strip"), {1, 0}, ScrollUnit::wheelSteps));
    scene->runUntilIdle();
    EXPECT_NEAR(scrollOffsetOf(*strip).x, stripStep, 1e-9);
    EXPECT_NEAR(scrollOffsetOf(*page).y, pageStep, 1e-9);

    // A touchpad moves by its points; mostly sideways over the strip, the strip alone moves.
    // Once the fingers have left, a movement up and down there scrolls the page.
    EXPECT_TRUE(pointer.scroll(over("strip"), {25, 3}, ScrollUnit::points));
    pointer.scrollDecelerate({0, 0});
    EXPECT_TRUE(pointer.scroll(over("strip"), {0, -37}, ScrollUnit::points));
    pointer.scrollDecelerate({0, 0});
    scene->runUntilIdle();
    EXPECT_NEAR(scrollOffsetOf(*strip).x, stripStep + 25, 1e-9);
    EXPECT_NEAR(scrollOffsetOf(*page).y, pageStep - 37, 1e-9);

    // A list whose rows fit leaves the wheel to the page; the wheel zoom takes every turn; no view
    // here scrolls sideways outside the strip.
    const double before = scrollOffsetOf(*page).y;
    EXPECT_TRUE(pointer.scroll(over("short"), {0, 1}, ScrollUnit::wheelSteps));
    EXPECT_NEAR(scrollOffsetOf(*page).y, before + pageStep, 1e-9);
    EXPECT_EQ(scrollOffsetOf(*scrollViewIn(scene->findIdentifier("short"))).y, 0);
    scene->runUntilIdle();
    const Point map{150, 290 - scrollOffsetOf(*page).y};
    EXPECT_TRUE(pointer.scroll(map, {0, 1}, ScrollUnit::wheelSteps));
    EXPECT_TRUE(pointer.scroll(map, {0, 30}, ScrollUnit::points));
    EXPECT_EQ(zooms, 2);
    EXPECT_NEAR(scrollOffsetOf(*page).y, before + pageStep, 1e-9);
    EXPECT_FALSE(pointer.scroll({150, 380}, {3, 0}, ScrollUnit::wheelSteps));

    // Both stop at their ends, and what is drawn follows the offset.
    pointer.scroll(over("strip"), {100, 0}, ScrollUnit::wheelSteps);
    scene->runUntilIdle();
    EXPECT_NEAR(scrollOffsetOf(*strip).x, kStripEnd, 1e-9);
    pointer.scroll({150, 300}, {0, 100}, ScrollUnit::wheelSteps);
    scene->runUntilIdle();
    EXPECT_NEAR(scrollOffsetOf(*page).y, kPageEnd, 1e-9);
    const Rect last = scene->findText("row 29")->visualFrame();
    EXPECT_TRUE(last.minY() > 360 && last.maxY() < 400) << last.minY();
    pointer.scroll({150, 300}, {0, -100}, ScrollUnit::wheelSteps);
    scene->runUntilIdle();
    EXPECT_EQ(scrollOffsetOf(*page).y, 0);
    const Rect first = scene->findText("row 0")->visualFrame();
    EXPECT_TRUE(first.minY() > 340 && first.maxY() < 380) << first.minY();
}

TEST_F(ScrollViewTest, TheTouchpadsMovementCarriesOnSlowingDownAsThePlatformsDoes) {
    auto& pointer = scene->pointer();
    pointer.scroll({150, 380}, {0, 10}, ScrollUnit::points);
    pointer.scrollDecelerate({0, 800});
    scene->advance(0.25);
    // Speed falls to 0.998 of itself every millisecond: the offset after t seconds is
    // v (1 − 0.998^(1000 t)) / (−1000 ln 0.998), about half a second's worth of the speed in all.
    const double k = -1000 * std::log(0.998);
    EXPECT_NEAR(scrollOffsetOf(*page).y, 10 + 800 * (1 - std::exp(-k * 0.25)) / k, 1.5);
    EXPECT_TRUE(scene->graph().isAnimating());
    EXPECT_TRUE(scene->runAnimations());
    EXPECT_NEAR(scrollOffsetOf(*page).y, 10 + 800 / k, 0.6);

    // A fling stops at the end of the content, and a finger put down stops it where it is.
    pointer.scroll({150, 380}, {0, 1}, ScrollUnit::points);
    pointer.scrollDecelerate({0, 5000});
    EXPECT_TRUE(scene->runAnimations());
    EXPECT_NEAR(scrollOffsetOf(*page).y, kPageEnd, 1e-9);
    pointer.scroll({150, 380}, {0, -1}, ScrollUnit::points);
    pointer.scrollDecelerate({0, -3000});
    scene->advance(0.1);
    const double stopped = scrollOffsetOf(*page).y;
    EXPECT_LT(stopped, kPageEnd - 100);
    pointer.down({150, 380});
    scene->advance(0.5);
    pointer.up({150, 380});
    scene->runUntilIdle();
    EXPECT_FALSE(scene->graph().isAnimating());
    EXPECT_NEAR(scrollOffsetOf(*page).y, stopped, 1e-9);

    // The wheel's steps do not carry on.
    pointer.scroll({150, 380}, {0, 1}, ScrollUnit::wheelSteps);
    pointer.scrollDecelerate({0, 3000});
    EXPECT_FALSE(scene->graph().isAnimating());
}

// A drag that starts on a button, a tile with a tap or a row scrolls once it has moved past the
// tap's few points, and the tap does not run.
TEST_F(ScrollViewTest, ADragStartingOnATappableChildScrollsAndCancelsItsTap) {
    platform::core::ManualMainQueue::installNew();
    int taps = 0;
    std::vector<int> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(i);
    Scene list(
        ScrollView(VStack(
            alignment::leading, 0,
            {ForEach(rows,
                     [&taps](int i) {
                         return View(
                             i % 2 ? Button([&taps] { ++taps; },
                                            Text("button " + std::to_string(i)).frame(300, 40))
                                   : Text("tile " + std::to_string(i)).frame(300, 40).onTapGesture([&taps] {
                                         ++taps;
                                     }));
                     })})),
        {300, 400});
    list.runUntilIdle();
    const Node* scroll = list.find("ScrollView");
    list.drag(list.findText("button 3"), {0, -120});
    EXPECT_GT(scrollOffsetOf(*scroll).y, 100);
    EXPECT_EQ(list.graph().pressedNode(), nullptr);
    list.drag(list.findText("tile 8"), {0, -100});
    EXPECT_GT(scrollOffsetOf(*scroll).y, 200);
    EXPECT_EQ(taps, 0);
    list.setScrollOffset(scroll, {0, 0});
    list.tap(list.findText("button 1"));
    EXPECT_EQ(taps, 1);
}

// A scroll view whose content fits it, inside one that scrolls (a grid of tiles given its whole
// height in a list, as the component picker's is): a drag on a tile scrolls the list around it.
TEST_F(ScrollViewTest, ADragOnAScrollViewWhoseContentFitsScrollsTheOneAroundIt) {
    platform::core::ManualMainQueue::installNew();
    int taps = 0;
    std::vector<int> tiles;
    for (int i = 0; i < 20; ++i) tiles.push_back(i);
    Scene list(ScrollView(VStack(alignment::leading, 0,
                                 {Text("header").frame(300, 60),
                                  ScrollView(VStack(alignment::leading, 0,
                                                    {ForEach(tiles,
                                                             [&taps](int i) {
                                                                 return Text("tile " + std::to_string(i))
                                                                     .frame(300, 50)
                                                                     .onTapGesture([&taps] { ++taps; });
                                                             })}))
                                      .frame(300, 1000)
                                      .accessibilityIdentifier("grid")}))
                   .accessibilityIdentifier("list"),
               {300, 400});
    list.runUntilIdle();
    const Node* outer = scrollViewIn(list.findIdentifier("list"));
    const Node* inner = scrollViewIn(list.findIdentifier("grid"));
    ASSERT_TRUE(outer && inner);
    list.drag(list.findText("tile 4"), {0, -150});
    list.runAnimations();
    EXPECT_GT(scrollOffsetOf(*outer).y, 120);
    EXPECT_EQ(scrollOffsetOf(*inner).y, 0);
    EXPECT_EQ(taps, 0);

    // Alone, a scroll view whose content fits still follows the finger and springs back.
    Scene alone(ScrollView(VStack({Text("few").frame(300, 100)})), {300, 400});
    alone.runUntilIdle();
    const Node* few = alone.find("ScrollView");
    alone.pointer().down({150, 50});
    alone.pointer().move({150, 100});
    alone.pointer().move({150, 150});
    EXPECT_LT(scrollOffsetOf(*few).y, -20);
    alone.pointer().up({150, 150});
    alone.runUntilIdle();
    EXPECT_EQ(scrollOffsetOf(*few).y, 0);
}

}  // namespace

namespace {

// A page that reloads its rows each time it shows, as the weather tab does: while loading it
// shows nothing, then a new list.
struct ReloadingPage {
    struct State : ViewState {
        view::State<bool> loading{this, false};
        view::State<int> shown{this, 0};
    };
    View body(State& state, Context& context) const {
        std::vector<int> rows;
        for (int i = 0; i < 40; ++i) rows.push_back(i);
        auto weak = context.weak(state);
        View list = ScrollView(VStack(alignment::leading, 0,
                                      {ForEach(rows,
                                               [](int i) {
                                                   View row = Text("row " + std::to_string(i)).frame(300, 50);
                                                   if (i == 8)
                                                       return View(NavigationLink(Text("detail"), row));
                                                   return row;
                                               })}))
                        .accessibilityIdentifier("list");
        return VStack({*state.loading ? View(EmptyView()) : list}).onAppear([weak] {
            auto* s = weak.get();
            if (!s) return;
            s->shown = *s->shown + 1;
            s->loading = true;
            platform::core::mainAsync([weak] {
                if (auto* s = weak.get()) s->loading = false;
            });
        });
    }
};

TEST(ScrollViewKeptOffsetTest, AListRebuiltAsItsPageShowsAgainAfterAPopKeepsItsOffset) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(NavigationView(ReloadingPage{}), {300, 500});
    scene.runUntilIdle();
    const Node* list = scrollViewIn(scene.findIdentifier("list"));
    ASSERT_TRUE(list);
    scene.setScrollOffset(list, {0, 230});
    scene.runUntilIdle();
    scene.tap(scene.findText("row 8"));
    ASSERT_TRUE(scene.findText("detail"));
    ASSERT_TRUE(scene.goBack());
    scene.runUntilIdle();
    EXPECT_EQ(*scene.state<ReloadingPage>().shown, 2);
    list = scrollViewIn(scene.findIdentifier("list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(scrollOffsetOf(*list).y, 230);
    EXPECT_NEAR(scene.findText("row 8")->visualFrame().center().y, list->frame().minY() + 8 * 50 + 25 - 230,
                1);

    // Scrolled since, the list keeps the new offset; a list that was never covered starts at
    // the top when it is built anew.
    scene.pointer().scroll({150, 250}, {0, 40}, ScrollUnit::points);
    scene.tap(scene.findText("row 8"));
    ASSERT_TRUE(scene.goBack());
    scene.runUntilIdle();
    EXPECT_EQ(scrollOffsetOf(*scrollViewIn(scene.findIdentifier("list"))).y, 270);
    scene.state<ReloadingPage>().loading = true;
    scene.runUntilIdle();
    scene.state<ReloadingPage>().loading = false;
    scene.runUntilIdle();
    EXPECT_EQ(scrollOffsetOf(*scrollViewIn(scene.findIdentifier("list"))).y, 0);
}

}  // namespace
