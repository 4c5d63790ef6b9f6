// A pager of places under the wheel and the touchpad: sideways scrolling turns its pages as a
// finger's swipe does, the pages' own scroll views and a map inside keep what is theirs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/view/PointerInput.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/ScrollViewIn.h"

using namespace platform::view;
using platform::view::testing::Scene;
using testing_support::scrollViewIn;

namespace {

// Three pages 300 × 400, each scrolling up and down: a strip of 20 chips 60 wide, a map-like
// view that zooms by the wheel, and 30 rows 40 high. `chosen` gets every page the pager sets.
struct Places {
    std::shared_ptr<std::vector<int>> chosen;
    int* zooms = nullptr;
    struct State : ViewState {
        platform::view::State<int> page{this, 0};
    };
    View body(State& state, Context&) const {
        std::vector<View> pages;
        std::vector<int> chips, rows;
        for (int i = 0; i < 20; ++i) chips.push_back(i);
        for (int i = 0; i < 30; ++i) rows.push_back(i);
        int* zooms = this->zooms;
        for (int p = 0; p < 3; ++p) {
            const std::string name = "page " + std::to_string(p);
            pages.push_back(
                ScrollView(VStack(alignment::leading, 0,
                                  {ScrollView(ScrollAxes::horizontal, false,
                                              HStack(alignment::center, 0,
                                                     {ForEach(chips,
                                                              [](int i) {
                                                                  return Text("chip " + std::to_string(i))
                                                                      .frame(60, 40);
                                                              })}))
                                       .frame(300, 40)
                                       .accessibilityIdentifier(name + " strip"),
                                   Rectangle().frame(300, 100).gesture(ScrollWheelGesture{}.onChanged(
                                       [zooms](const ScrollWheelGesture::Value&) { ++*zooms; })),
                                   ForEach(rows,
                                           [name](int i) {
                                               return Text(name + " row " + std::to_string(i)).frame(300, 40);
                                           })}))
                    .accessibilityIdentifier(name)
                    .tag(p));
        }
        const auto page = state.page.binding();
        Binding<int> selection([page] { return page.get(); },
                               [page, chosen = chosen](int value) {
                                   chosen->push_back(value);
                                   page.set(value);
                               });
        return TabView(selection, pages).tabViewStyle(PageTabViewStyle(IndexDisplayMode::automatic));
    }
};

class PagerScrollTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        scene = std::make_unique<Scene>(Places{chosen, &zooms}, Size{300, 400});
        scene->runUntilIdle();
    }
    // Where a page starts across the screen (0: the page is on show).
    double pageX(int page) const {
        const Node* shown = scene->findIdentifier("page " + std::to_string(page));
        return shown ? shown->visualFrame().minX() : -1e9;
    }
    const Node* scrollOf(const std::string& identifier) const {
        return scrollViewIn(scene->findIdentifier(identifier));
    }
    Point over(const std::string& identifier) const {
        return scene->findIdentifier(identifier)->visualFrame().center();
    }
    PointerInput& pointer() { return scene->pointer(); }

    std::shared_ptr<std::vector<int>> chosen = std::make_shared<std::vector<int>>();
    int zooms = 0;
    std::unique_ptr<Scene> scene;
    const Point rows{150, 250};  // over the rows of the page on show
};

}  // namespace

TEST_F(PagerScrollTest, TheTouchpadsSidewaysMovementMovesThePagesAndTheyEndOnAPage) {
    // The pages follow the points, also where the movement turns a little up or down.
    EXPECT_TRUE(pointer().scroll(rows, {40, 2}, ScrollUnit::points));
    EXPECT_TRUE(pointer().scroll(rows, {50, -4}, ScrollUnit::points));
    EXPECT_TRUE(pointer().scroll(rows, {3, 8}, ScrollUnit::points));
    scene->runUntilIdle();
    EXPECT_NEAR(pageX(0), -93, 0.5);
    EXPECT_NEAR(pageX(1), 207, 0.5);
    EXPECT_EQ(scrollOffsetOf(*scrollOf("page 0")).y, 0);

    // Let go slowly short of half a page: back to where it was, the selection untouched.
    pointer().scrollDecelerate({0, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(0), 0, 0.5);
    EXPECT_TRUE(chosen->empty());

    // Past half a page, the next one.
    pointer().scroll(rows, {160, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({0, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(1), 0, 0.5);
    EXPECT_EQ(*chosen, std::vector<int>({1}));

    // A short swipe fast enough turns the page; fast towards the page it came from, it stays.
    pointer().scroll(rows, {30, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({900, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(2), 0, 0.5);
    pointer().scroll(rows, {-120, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({600, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(2), 0, 0.5);
    pointer().scroll(rows, {-20, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({-900, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(1), 0, 0.5);

    // Past the last page there is none to turn to.
    pointer().scroll(rows, {100, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({3000, 0});
    scene->runAnimations();
    pointer().scroll(rows, {200, 0}, ScrollUnit::points);
    pointer().scrollDecelerate({3000, 0});
    scene->runAnimations();
    EXPECT_NEAR(pageX(2), 0, 0.5);
    EXPECT_EQ(*chosen, std::vector<int>({1, 2, 1, 2}));
    EXPECT_EQ(*scene->state<Places>().page, 2);
}

TEST_F(PagerScrollTest, EachStepOfTheSidewaysWheelTurnsOnePage) {
    EXPECT_TRUE(pointer().scroll(rows, {1, 0}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(pageX(1), 0, 0.5);
    // A wheel with finer steps turns a page once its steps make a whole one.
    EXPECT_TRUE(pointer().scroll(rows, {0.5, 0}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(pageX(1), 0, 0.5);
    EXPECT_TRUE(pointer().scroll(rows, {0.5, 0}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(pageX(2), 0, 0.5);
    EXPECT_TRUE(pointer().scroll(rows, {1, 0}, ScrollUnit::wheelSteps));  // no page after the last
    EXPECT_TRUE(pointer().scroll(rows, {-1, 0}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(pageX(1), 0, 0.5);
    EXPECT_EQ(*chosen, std::vector<int>({1, 2, 1}));
}

TEST_F(PagerScrollTest, TheViewsInsideAPageKeepTheirScrollingAndTheMapItsZoom) {
    // Sideways over the strip, the strip scrolls and the pages stay, the touchpad's movement
    // staying with it when it turns down.
    const Node* strip = scrollOf("page 0 strip");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(pointer().scroll(over("page 0 strip"), {45, 0}, ScrollUnit::points));
    EXPECT_TRUE(pointer().scroll(over("page 0 strip"), {5, 20}, ScrollUnit::points));
    pointer().scrollDecelerate({0, 0});
    EXPECT_TRUE(pointer().scroll(over("page 0 strip"), {1, 0}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(scrollOffsetOf(*strip).x, 50 + scrolling::wheelStep(300), 1e-9);
    EXPECT_NEAR(pageX(0), 0, 0.5);

    // The map takes the wheel and the touchpad whichever way they go.
    const Point map{150, 90};
    EXPECT_TRUE(pointer().scroll(map, {1, 0}, ScrollUnit::wheelSteps));
    EXPECT_TRUE(pointer().scroll(map, {0, 1}, ScrollUnit::wheelSteps));
    EXPECT_TRUE(pointer().scroll(map, {40, 0}, ScrollUnit::points));
    pointer().scrollDecelerate({0, 0});
    scene->runAnimations();
    EXPECT_EQ(zooms, 3);
    EXPECT_NEAR(pageX(0), 0, 0.5);

    // Up and down, the page scrolls, also where the touchpad's movement turns sideways after.
    const Node* page = scrollOf("page 0");
    EXPECT_TRUE(pointer().scroll(rows, {0, 60}, ScrollUnit::points));
    EXPECT_TRUE(pointer().scroll(rows, {30, 5}, ScrollUnit::points));
    pointer().scrollDecelerate({0, 0});
    EXPECT_TRUE(pointer().scroll(rows, {0, 1}, ScrollUnit::wheelSteps));
    scene->runAnimations();
    EXPECT_NEAR(scrollOffsetOf(*page).y, 65 + scrolling::wheelStep(400), 1e-9);
    EXPECT_NEAR(pageX(0), 0, 0.5);
    EXPECT_TRUE(chosen->empty());
}

// A pager of one page leaves sideways scrolling to what is around it.
TEST(PagerOfOnePageTest, TakesNoSidewaysScrolling) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(TabView(std::vector<View>{Text("only").tag(0)}).tabViewStyle(PageTabViewStyle()), {300, 400});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.pointer().scroll({150, 200}, {1, 0}, ScrollUnit::wheelSteps));
    EXPECT_FALSE(scene.pointer().scroll({150, 200}, {30, 0}, ScrollUnit::points));
}
