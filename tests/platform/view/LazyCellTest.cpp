// Lazy cells: a long page's cells built as they come near the part on show.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/LazyCell.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/ScrollViewIn.h"

using namespace platform::view;
using platform::view::testing::Scene;
using testing_support::scrollViewIn;

namespace {

// A tile of the page: a component, so its drawing is kept once it holds still.
struct Tile {
    int index = 0;
    View body() const {
        return ZStack({Rectangle().fill(Color::gray()), Text("tile " + std::to_string(index))})
            .frame(300, 100);
    }
};

// 40 tiles 100 high in a page 400 high, each in a lazy cell, or each as it is.
struct Page {
    bool lazy = true;
    View body() const {
        std::vector<int> tiles;
        for (int i = 0; i < 40; ++i) tiles.push_back(i);
        const bool lazily = lazy;
        return ScrollView(VStack(alignment::leading, 0,
                                 {ForEach(tiles,
                                          [lazily](int i) {
                                              return lazily ? LazyCell(100, View(Tile{i})) : View(Tile{i});
                                          })}))
            .accessibilityIdentifier("page");
    }
};

// The tiles built, by index.
std::vector<int> builtTiles(const Scene& scene) {
    std::vector<int> out;
    for (int i = 0; i < 40; ++i)
        if (scene.findText("tile " + std::to_string(i))) out.push_back(i);
    return out;
}

class LazyCellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        scene = std::make_unique<Scene>(Page{}, Size{300, 400});
        scene->runUntilIdle();
        page = scrollViewIn(scene->findIdentifier("page"));
        ASSERT_TRUE(page);
    }
    std::vector<int> built() const { return builtTiles(*scene); }
    static std::vector<int> upTo(int last) {
        std::vector<int> out;
        for (int i = 0; i <= last; ++i) out.push_back(i);
        return out;
    }
    // The page drawn whole, twice: the tiles that hold still are kept.
    void drawTwice() {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 400);
        for (int i = 0; i < 2; ++i) {
            cairo_t* cr = cairo_create(surface);
            scene->graph().draw(cr, 1);
            cairo_destroy(cr);
        }
        cairo_surface_destroy(surface);
    }
    const Node* tileNode(int index) const {
        return scene->findWhere([&](const Node& node) {
            return node.element().typeName().find("Tile") != std::string::npos && node.parent() &&
                   node.parent()->element().typeName() == "LazyCell" &&
                   scene->texts(&node) == std::vector<std::string>{"tile " + std::to_string(index)};
        });
    }

    std::unique_ptr<Scene> scene;
    const Node* page = nullptr;
};

TEST_F(LazyCellTest, CellsAreBuiltAsTheyComeWithinAViewportOfTheVisibleArea) {
    // On show 0 ... 400, and 400 more below: tiles 0 to 8 (the ninth starts at 800).
    EXPECT_EQ(built(), upTo(8));
    // The page is as long as with every tile built.
    EXPECT_DOUBLE_EQ(scene->find("ScrollContent")->frame().height(), 4000);

    scene->setScrollOffset(page, {0, 1000});
    EXPECT_EQ(built(), upTo(18)) << "what was built stays";
    EXPECT_EQ(scene->frameOf(tileNode(12)).minY(), 1200 - 1000 + 0.0);

    // A drag by the person builds the tiles it brings near, at their places.
    scene->scroll(page, {0, 600});
    EXPECT_EQ(scrollOffsetOf(*page).y, 1600);
    EXPECT_EQ(built(), upTo(24));
    EXPECT_EQ(scene->frameOf(tileNode(24)).minY(), 2400 - 1600 + 0.0);
}

// The frame a page first shows in builds the tiles on show (0 ... 400: tiles 0 to 3, and tile 4
// at its edge) and one ahead; the others within a viewport of it come in the frames after.
TEST(LazyCellFirstFrameTest, BuildsTheTilesOnShowAndOneAhead) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(Page{}, Size{300, 400});
    scene.graph().update();
    EXPECT_EQ(builtTiles(scene), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    scene.runUntilIdle();
    EXPECT_EQ(builtTiles(scene), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// A frame of a moving page builds the tiles that come into view and one more ahead of it; the
// others ahead come in the frames after.
TEST_F(LazyCellTest, AScrollFrameBuildsWhatComesIntoViewAndOneCellAhead) {
    setScrollOffset(const_cast<Node&>(*page), {0, 1000});  // 1000 ... 1400 on show: tiles 9 to 14
    scene->graph().update();
    EXPECT_EQ(built(), upTo(15)) << "the tiles on show and the first one ahead";
    scene->runUntilIdle();
    EXPECT_EQ(built(), upTo(18)) << "the others ahead, in the frames after";
}

TEST_F(LazyCellTest, TheFramesAreThoseOfThePageBuiltAtOnce) {
    Scene eager(Page{false}, Size{300, 400});
    eager.runUntilIdle();
    const Node* eagerPage = scrollViewIn(eager.findIdentifier("page"));
    for (double offset : {0.0, 1234.0, 3600.0}) {
        scene->setScrollOffset(page, {0, offset});
        eager.setScrollOffset(eagerPage, {0, offset});
        for (int i : built())
            EXPECT_EQ(scene->frameOf(scene->findText("tile " + std::to_string(i))),
                      eager.frameOf(eager.findText("tile " + std::to_string(i))))
                << "tile " << i << " at " << offset;
    }
}

TEST_F(LazyCellTest, ACellFarFromTheVisibleAreaLetsItsKeptPixelsGo) {
    drawTwice();
    ASSERT_TRUE(tileNode(0) && tileNode(0)->drawing().kept) << "the first tile is kept";
    const std::size_t keptBefore = scene->graph().retainedDrawing().keptBytes();

    // 300 ... 700 on show: the first tile is within 400 of it, still kept.
    scene->setScrollOffset(page, {0, 300});
    EXPECT_TRUE(tileNode(0)->drawing().kept);
    // 1000 ... 1400: more than a viewport away, its pixels go; the tile stays built.
    scene->setScrollOffset(page, {0, 1000});
    ASSERT_TRUE(tileNode(0));
    EXPECT_FALSE(tileNode(0)->drawing().kept);
    EXPECT_LT(scene->graph().retainedDrawing().keptBytes(), keptBefore);
}

TEST(LazyCellOutsideAScrollViewTest, IsBuiltAtOnce) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(VStack({Text("above").frame(300, 1000), LazyCell(100, Text("far below").frame(300, 100))}),
                {300, 400});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("far below"));
}

}  // namespace
