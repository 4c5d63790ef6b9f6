#include <gtest/gtest.h>

#include <numeric>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using view::UnitPoint;

namespace {

// Fifty rows (or columns) of 40 by 60 points in a scroll view 300 by 400, and a footer with an
// explicit id; the proxy given to the content is kept for the test to call.
struct Strip {
    bool horizontal = false;
    std::shared_ptr<std::optional<view::ScrollViewProxy>> proxy;

    view::View body() const {
        using namespace platform::view;
        return ScrollViewReader([*this](ScrollViewProxy p) {
            *proxy = p;
            std::vector<int> ids(50);
            std::iota(ids.begin(), ids.end(), 0);
            auto cell = [this](int i) {
                return horizontal ? Text("cell " + std::to_string(i)).frame(60, {})
                                  : Text("row " + std::to_string(i)).frame({}, 40);
            };
            View footer = Rectangle()
                              .frame(horizontal ? std::optional<double>(60) : std::nullopt,
                                     horizontal ? std::nullopt : std::optional<double>(40))
                              .id("footer");
            return horizontal ? ScrollView(ScrollAxes::horizontal, false,
                                           HStack(alignment::center, 0, {ForEach(ids, cell), footer}))
                              : ScrollView(VStack(alignment::center, 0, {ForEach(ids, cell), footer}));
        });
    }
};

struct Case {
    const char* what;
    int row;  // -1: the footer, named by its explicit id
    std::optional<UnitPoint> anchor;
    double start;  // the offset before
    double expected;
};

}  // namespace

TEST(ScrollViewReaderTest, ScrollsAVerticalListToARow) {
    // Content 51 × 40 = 2040 points in a 400 point viewport: offsets 0 ... 1640.
    const Case cases[] = {
        {"top", 30, UnitPoint::top(), 0, 1200},
        {"centre", 30, UnitPoint::center(), 0, 1020},
        {"bottom", 30, UnitPoint::bottom(), 0, 840},
        {"top, clamped at the end", 48, UnitPoint::top(), 0, 1640},
        {"explicit id, clamped at the end", -1, UnitPoint::top(), 0, 1640},
        {"top, already at the top", 0, UnitPoint::top(), 500, 0},
        {"least scroll down", 30, std::nullopt, 0, 840},
        {"least scroll up", 5, std::nullopt, 840, 200},
        {"already fully shown", 29, std::nullopt, 840, 840},
    };
    for (const auto& c : cases) {
        platform::core::ManualMainQueue::installNew();
        auto proxy = std::make_shared<std::optional<view::ScrollViewProxy>>();
        view::testing::Scene scene(Strip{false, proxy}, {300, 400});
        scene.runUntilIdle();
        const auto* scroll = scene.find("ScrollView");
        ASSERT_TRUE(scroll && *proxy);
        scene.setScrollOffset(scroll, {0, c.start});
        ASSERT_EQ(scene.scrollOffset(scroll).y, c.start) << c.what;

        if (c.row < 0)
            (*proxy)->scrollTo("footer", c.anchor);
        else
            (*proxy)->scrollTo(c.row, c.anchor);
        scene.runUntilIdle();
        EXPECT_EQ(scene.scrollOffset(scroll).y, c.expected) << c.what;
        EXPECT_EQ(scene.scrollOffset(scroll).x, 0) << c.what;
        if (c.row >= 0 && c.expected < 1640) {  // not clamped: the row is drawn where asked
            const auto* row = scene.findText("row " + std::to_string(c.row));  // in its 40 point frame
            ASSERT_TRUE(row) << c.what;
            if (c.anchor) {
                EXPECT_DOUBLE_EQ(scene.frameOf(row->parent()).minY(), (400 - 40) * c.anchor->y) << c.what;
            }
        }
    }
}

TEST(ScrollViewReaderTest, UnknownIdChangesNothing) {
    platform::core::ManualMainQueue::installNew();
    auto proxy = std::make_shared<std::optional<view::ScrollViewProxy>>();
    view::testing::Scene scene(Strip{false, proxy}, {300, 400});
    scene.runUntilIdle();
    const auto* scroll = scene.find("ScrollView");
    scene.setScrollOffset(scroll, {0, 300});
    (*proxy)->scrollTo(99, UnitPoint::top());
    (*proxy)->scrollTo("header");
    (*proxy)->scrollTo(std::string("row 3"), UnitPoint::top());  // a text, not an id
    scene.runUntilIdle();
    EXPECT_EQ(scene.scrollOffset(scroll).y, 300);

    // A test offset past the end is kept inside the content.
    scene.setScrollOffset(scroll, {0, 5000});
    EXPECT_EQ(scene.scrollOffset(scroll).y, 1640);
}

TEST(ScrollViewReaderTest, ScrollsAHorizontalStripToAColumn) {
    // Content 51 × 60 = 3060 points in a 300 point viewport: offsets 0 ... 2760.
    const Case cases[] = {
        {"leading", 20, UnitPoint::leading(), 0, 1200},
        {"centre", 20, UnitPoint::center(), 0, 1080},
        {"trailing", 20, UnitPoint::trailing(), 0, 960},
        {"leading, clamped at the end", 49, UnitPoint::leading(), 0, 2760},
        {"least scroll forward", 20, std::nullopt, 0, 960},
        {"least scroll back", 2, std::nullopt, 960, 120},
    };
    for (const auto& c : cases) {
        platform::core::ManualMainQueue::installNew();
        auto proxy = std::make_shared<std::optional<view::ScrollViewProxy>>();
        view::testing::Scene scene(Strip{true, proxy}, {300, 400});
        scene.runUntilIdle();
        const auto* scroll = scene.find("ScrollView");
        ASSERT_TRUE(scroll && *proxy);
        scene.setScrollOffset(scroll, {c.start, 0});
        (*proxy)->scrollTo(c.row, c.anchor);
        scene.runUntilIdle();
        EXPECT_EQ(scene.scrollOffset(scroll).x, c.expected) << c.what;
        EXPECT_EQ(scene.scrollOffset(scroll).y, 0) << c.what;
    }
}
