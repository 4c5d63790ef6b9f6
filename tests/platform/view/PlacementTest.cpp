// A layout pass places again only what changed: a subtree whose frame and contents stayed as
// they were keeps its frames, and every change that moves or resizes it places it anew.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/view/Node.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

// A fixed-size box that counts how often it is placed.
class PlacementProbe final : public Element {
  public:
    explicit PlacementProbe(std::shared_ptr<int> placed) : placed_(std::move(placed)) {}
    Size sizeThatFits(Node&, const ProposedSize&) const override { return {60, 20}; }
    void place(Node& node, const Rect& frame) const override {
        ++*placed_;
        Element::place(node, frame);
    }
    std::string typeName() const override { return "PlacementProbe"; }

  private:
    std::shared_ptr<int> placed_;
};

// A fixed-size box that counts how often it is measured and placed, and lays out alike in
// every description.
class MeasuredProbe final : public Element {
  public:
    explicit MeasuredProbe(std::shared_ptr<int> measured) : measured_(std::move(measured)) {}
    Size sizeThatFits(Node&, const ProposedSize&) const override {
        ++*measured_;
        return {60, 20};
    }
    bool laysOutLike(const Element&) const override { return true; }
    std::string typeName() const override { return "MeasuredProbe"; }

  private:
    std::shared_ptr<int> measured_;
};

// A component that describes its column again at every change of a name that takes no room.
struct Named {
    std::shared_ptr<int> measured;
    struct State : ViewState {
        platform::view::State<int> version{this, 0};
    };
    View body(State& state, Context&) const {
        return VStack(alignment::leading, 4, {View(std::make_shared<MeasuredProbe>(measured)), Spacer()})
            .padding(8)
            .frame({.maxWidth = infinity})
            .accessibilityIdentifier("column " + std::to_string(*state.version));
    }
};

// A text that changes with the component's own state (it re-renders alone).
struct Label {
    bool fixed = true;
    struct State : ViewState {
        platform::view::State<std::string> text{this, "a"};
    };
    View body(State& state, Context&) const {
        View text = Text(*state.text);
        return fixed ? text.frame(200, 40) : text;
    }
};

struct Page {
    std::shared_ptr<int> placed;
    bool fixed = true;
    View body() const {
        return VStack(alignment::center, 0,
                      {View(std::make_shared<PlacementProbe>(placed)).frame(200, 40), View(Label{fixed})});
    }
};

class PlacementTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<int> placed = std::make_shared<int>(0);
};

TEST_F(PlacementTest, AnUnchangedNeighbourKeepsItsFramesWhileAViewBesideItChanges) {
    Scene scene(Page{placed, true}, {300, 400});
    scene.runUntilIdle();
    ASSERT_EQ(*placed, 1);
    const Rect probe = scene.frameOf(scene.find("PlacementProbe"));
    for (const char* text : {"b", "a much longer text", "c"}) {
        scene.state<Label>().text = std::string(text);
        scene.runUntilIdle();
        const Node* shown = scene.findText(text);
        ASSERT_TRUE(shown) << scene.dump();
        EXPECT_EQ(scene.frameOf(shown).midX(), 150) << text;
        EXPECT_EQ(scene.frameOf(shown).midY(), probe.maxY() + 10 + 20) << text;
    }
    EXPECT_EQ(*placed, 1) << "the probe's frame and subtree stayed as they were";
    EXPECT_EQ(scene.frameOf(scene.find("PlacementProbe")), probe);
}

TEST_F(PlacementTest, ANeighbourThatResizesTheStackOrANewWindowSizeMovesTheRest) {
    Scene scene(Page{placed, false}, {300, 400});
    scene.runUntilIdle();
    ASSERT_EQ(*placed, 1);
    const Rect before = scene.frameOf(scene.find("PlacementProbe"));
    // A taller stack: the column is centred in the window, so the probe moves up.
    scene.state<Label>().text = std::string("one\ntwo\nthree");
    scene.runUntilIdle();
    const Rect after = scene.frameOf(scene.find("PlacementProbe"));
    EXPECT_EQ(*placed, 2);
    EXPECT_LT(after.minY(), before.minY());
    EXPECT_EQ(after.size, before.size);

    scene.setSize({320, 400});
    scene.runUntilIdle();
    EXPECT_EQ(*placed, 3);
    EXPECT_EQ(scene.frameOf(scene.find("PlacementProbe")).midX(), 160);
}

TEST_F(PlacementTest, AColumnDescribedAgainAlikeKeepsTheSizesItChose) {
    auto measured = std::make_shared<int>(0);
    Scene scene(Named{measured}, {300, 400});
    scene.runUntilIdle();
    const int first = *measured;
    ASSERT_GT(first, 0);
    const Rect probe = scene.frameOf(scene.find("MeasuredProbe"));
    for (int version = 1; version <= 3; ++version) {
        scene.state<Named>().version = version;
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findIdentifier("column " + std::to_string(version)));
    }
    EXPECT_EQ(*measured, first) << "the same stacks, frames and padding: nothing is measured again";
    EXPECT_EQ(scene.frameOf(scene.find("MeasuredProbe")), probe);
}

}  // namespace
