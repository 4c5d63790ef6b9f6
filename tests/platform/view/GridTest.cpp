#include <gtest/gtest.h>

#include "platform/view/Grid.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using view::GridItem;

TEST(GridTest, TracksShareTheLengthByKind) {
    struct Case {
        std::vector<GridItem> items;
        double length;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{GridItem::fixed(100), GridItem::fixed(50)}, 400, {100, 50}},
        {{GridItem::flexible(), GridItem::flexible()}, 208, {100, 100}},
        {{GridItem::fixed(100), GridItem::flexible()}, 300, {100, 192}},
        {{GridItem::flexible(10, 60), GridItem::flexible()}, 208, {60, 100}},
        // Minimums past the equal share: the grid takes 258 and shares that out again.
        {{GridItem::flexible(150), GridItem::flexible()}, 208, {150, 125}},
        {{GridItem::flexible(146), GridItem::flexible(180)}, 180, {163, 180}},
        {{GridItem::fixed(100), GridItem::fixed(100)}, 150, {100, 100}},
        // Adaptive: as many columns of at least 80 as fit in 350 with spacing 10: four of 80.
        {{GridItem::adaptive(80, view::infinity, 10)}, 350, {80, 80, 80, 80}},
        {{GridItem::adaptive(80, view::infinity, 10)}, 360, {82.5, 82.5, 82.5, 82.5}},
        {{GridItem::adaptive(80, 70, 10)}, 360, {80, 80, 80, 80}},
    };
    for (const auto& c : cases) {
        auto tracks = view::resolveGridTracks(c.items, c.length);
        ASSERT_EQ(tracks.lengths.size(), c.expected.size()) << c.length;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(tracks.lengths[i], c.expected[i], 1e-9);
    }
}

namespace {
// Cells 40 points tall ("cell0", "cell1"...; the second one 60 when `tallSecond`) in a vertical
// grid above a spacer.
struct Cells {
    std::vector<GridItem> columns;
    int count = 5;
    double rowSpacing = 8;
    bool tallSecond = false;
    view::View body() const {
        using namespace platform::view;
        std::vector<View> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back(Rectangle()
                                .frame(std::nullopt, tallSecond && i == 1 ? 60 : 40)
                                .accessibilityIdentifier("cell" + std::to_string(i)));
        return VStack({LazyVGrid(columns, cells, HorizontalAlignment::center, rowSpacing), Spacer()});
    }
};
}  // namespace

TEST(GridTest, VerticalGridFillsRowsInOrder) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(Cells{{GridItem::flexible(), GridItem::flexible()}, 5, 10, true}, {208, 400});
    scene.runUntilIdle();
    auto frame = [&](int i) { return scene.frameOf(scene.findIdentifier("cell" + std::to_string(i))); };
    EXPECT_EQ(frame(0), (view::Rect{{0, 10}, {100, 40}}));  // centred in the 60-point row
    EXPECT_EQ(frame(1), (view::Rect{{108, 0}, {100, 60}}));
    EXPECT_EQ(frame(2), (view::Rect{{0, 70}, {100, 40}}));
    EXPECT_EQ(frame(4), (view::Rect{{0, 120}, {100, 40}}));
}

TEST(GridTest, ColumnsWhoseMinimumsNeedMoreAreSharedOutAgainAtTheWidthTaken) {
    platform::core::ManualMainQueue::installNew();
    // Two flexible columns whose minimums need more than the 180 points offered, in a stack
    // that places the grid at the width it takes.
    view::testing::Scene scene(Cells{{GridItem::flexible(146), GridItem::flexible(180)}, 3}, {180, 400});
    scene.runUntilIdle();
    const auto tracks = view::resolveGridTracks({GridItem::flexible(146), GridItem::flexible(180)}, 180);
    auto frame = [&](int i) { return scene.frameOf(scene.findIdentifier("cell" + std::to_string(i))); };
    EXPECT_EQ(scene.frameOf(scene.find("LazyVGrid")).width(), 146 + 8 + 180)
        << "the width the first share needs";
    for (int i : {0, 1, 2})
        EXPECT_DOUBLE_EQ(frame(i).width(), tracks.lengths[std::size_t(i % 2)]) << scene.dump();
    EXPECT_DOUBLE_EQ(frame(0).width(), 163);
    EXPECT_DOUBLE_EQ(frame(1).minX() - frame(0).maxX(), 8);
    EXPECT_DOUBLE_EQ(frame(2).minX(), frame(0).minX()) << "the second row starts under the first";
}
