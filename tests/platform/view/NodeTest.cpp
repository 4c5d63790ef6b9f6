// Sizes kept across layout passes: chosen again when the node or something below it changes,
// kept for subtrees that did not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/view/Node.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::observe::ObservableObject;
using platform::observe::Published;
using platform::view::testing::Scene;

namespace {

// A leaf that counts how often its size is asked for.
class CountedElement final : public Element {
  public:
    CountedElement(std::shared_ptr<int> count, double width) : count_(std::move(count)), width_(width) {}
    Size sizeThatFits(Node&, const ProposedSize&) const override {
        ++*count_;
        return {width_, 20};
    }
    std::string typeName() const override { return "Counted"; }

  private:
    std::shared_ptr<int> count_;
    double width_;
};

struct Fixed {
    std::shared_ptr<int> count;
    double width = 50;
    bool operator==(const Fixed&) const = default;
    View body() const { return View(std::make_shared<CountedElement>(count, width)).padding(4); }
};

class Board : public ObservableObject {
  public:
    Published<int> version{this, 0};
    Published<double> width{this, 50};
    Published<double> height{this, 10};
};

struct BoardView {
    std::shared_ptr<Board> board;
    std::shared_ptr<int> count;
    View body(Context& context) const {
        auto& b = context.observe(board);
        return VStack(alignment::leading, 0,
                      {Text("version " + std::to_string(*b.version)).frame(200, 20, alignment::leading),
                       Rectangle().frame(30, *b.height), Fixed{count, *b.width}, Text("below")});
    }
};

class NodeTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<int> count = std::make_shared<int>(0);
};

TEST_F(NodeTest, AnUnchangedSubtreeKeepsItsSizesAcrossLayouts) {
    Scene scene(BoardView{board, count}, {300, 300});
    scene.runUntilIdle();
    const int asked = *count;
    ASSERT_GT(asked, 0);

    board->version = 12345;  // the views around it are described anew; it is not
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("version 12345"));
    EXPECT_EQ(*count, asked) << "its sizes are kept";

    board->width = 80;  // its own description changes
    scene.runUntilIdle();
    EXPECT_GT(*count, asked);
    EXPECT_DOUBLE_EQ(scene.find("Counted")->frame().width(), 80);
}

TEST_F(NodeTest, SizesFollowAnAnimationFrameByFrame) {
    Scene scene(BoardView{board, count}, {300, 300});
    scene.runUntilIdle();
    withAnimation(Animation::linear(1), [&] { board->height = 110; });
    scene.runUntilIdle();
    auto gap = [&] {
        return scene.find("Counted")->frame().minY() - 4 - scene.find("Rectangle")->frame().maxY();
    };
    scene.advance(0.5);
    EXPECT_NEAR(scene.find("Rectangle")->frame().height(), 60, 1) << "halfway";
    EXPECT_NEAR(gap(), 0, 0.01) << "the views below follow it";
    scene.runAnimations();
    EXPECT_NEAR(scene.find("Rectangle")->frame().height(), 110, 0.01);
    EXPECT_NEAR(gap(), 0, 0.01);
}

}  // namespace
