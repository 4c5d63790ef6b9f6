#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using namespace platform::view;
using platform::view::testing::Scene;

namespace {

View bar(const std::string& id) {
    return Rectangle().frame(100, 20).accessibilityIdentifier(id);
}

// A component that is a text: it counts as one.
struct Caption {
    View body() const { return Text(std::string("caption")).foregroundColor(Color::gray()); }
};

class StackTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }

    // The gaps between the children of the stack on show, in order.
    static std::vector<double> gaps(const Scene& scene, const char* stack = "VStack") {
        const Node* node = scene.find(stack);
        std::vector<double> out;
        const auto& children = node->children();
        for (std::size_t i = 0; i + 1 < children.size(); ++i)
            out.push_back(std::string(stack) == "VStack"
                              ? children[i + 1]->frame().minY() - children[i]->frame().maxY()
                              : children[i + 1]->frame().minX() - children[i]->frame().maxX());
        return out;
    }
};

// Inter leaves 0.2415 of the point size between the top of a line and the top of its capitals.
constexpr double kBodyRoom = 0.2415 * 17;

TEST_F(StackTest, ShapesAreEightPointsApart) {
    Scene scene(VStack({bar("a"), bar("b"), bar("c")}), {200, 400});
    scene.runUntilIdle();
    EXPECT_EQ(gaps(scene), (std::vector<double>{8, 8}));
}

TEST_F(StackTest, TheRoomAboveATextsCapitalsCountsTowardsTheSpacingAboveIt) {
    Scene scene(VStack({bar("a"), Text(std::string("Fat")), bar("b"), Text(std::string("one")),
                        Text(std::string("two")), View(Caption{}), Text(std::string("padded")).padding(4)}),
                {200, 600});
    scene.runUntilIdle();
    const auto g = gaps(scene);
    ASSERT_EQ(g.size(), 6u) << scene.dump();
    EXPECT_NEAR(g[0], 8 - kBodyRoom, 0.05) << "a shape above a text";
    EXPECT_NEAR(g[1], 8, 1e-9) << "below a text the descenders fill the room under the baseline";
    EXPECT_NEAR(g[2], 8 - kBodyRoom, 0.05);
    EXPECT_NEAR(g[3], 8 - kBodyRoom, 0.05) << "a text above a text";
    EXPECT_NEAR(g[4], 8 - kBodyRoom, 0.05) << "a component showing a text is a text";
    EXPECT_NEAR(g[5], 8, 1e-9) << "padding gives the text a frame of its own";
}

TEST_F(StackTest, TheRoomGrowsWithTheTextAndAGivenSpacingOrARowIgnoresIt) {
    Scene large(VStack({bar("a"), Text(std::string("Large")).font(Font::largeTitle())}), {300, 400});
    large.runUntilIdle();
    EXPECT_EQ(gaps(large), (std::vector<double>{0})) << "34 points leave more than 8 above the capitals";

    Scene given(VStack(HorizontalAlignment::center, 8, {bar("a"), Text(std::string("Fat")), bar("b")}),
                {200, 400});
    given.runUntilIdle();
    EXPECT_EQ(gaps(given), (std::vector<double>{8, 8}));

    Scene row(HStack({bar("a"), Text(std::string("Fat")), bar("b")}), {400, 200});
    row.runUntilIdle();
    EXPECT_EQ(gaps(row, "HStack"), (std::vector<double>{8, 8}));
}

}  // namespace

namespace {

// In a scroll view each group takes the length it asked for: a tall group above a short one keeps
// the second line of its wrapping text.
TEST_F(StackTest, AScrollViewsStackGivesEachGroupTheLengthItMeasured) {
    const std::string first = "A text long enough that it takes a second line on a narrow page";
    const std::string second = "Another text long enough to take a second line on this page";
    auto group = [](const std::string& words, double tall) {
        return VStack(alignment::leading, 4, {Text(words), Rectangle().frame(100, tall)});
    };
    Scene scene(ScrollView(VStack(alignment::leading, 12, {group(first, 500), group(second, 10)})),
                {220, 400});
    scene.runUntilIdle();
    for (const std::string& words : {first, second}) {
        SCOPED_TRACE(words);
        const Node* text = scene.findText(words);
        ASSERT_TRUE(text);
        const auto info = textLayoutOf(*text);
        ASSERT_TRUE(info);
        EXPECT_GE(info->lineCount, 2);
        EXPECT_FALSE(info->truncated);
    }
}

}  // namespace

namespace {

// A row of two texts and a spacer: the text of the higher layout priority is offered its room
// first. The lower one's longest word is no claim against it: at any width the higher text
// ends at its ideal width or at least as wide as its neighbour.
TEST_F(StackTest, AHigherLayoutPriorityIsOfferedItsRoomBeforeANeighboursLongestWord) {
    const std::string high = "Beginning of the evening twilight";
    const std::string low = "Sonnenuntergangszeiten heute";
    Scene alone(Text(high).fixedSize(), {800, 200});
    alone.runUntilIdle();
    const double ideal = alone.findText(high)->frame().width();
    for (double width : {240.0, 320.0, 393.0, 460.0, 560.0}) {
        SCOPED_TRACE(width);
        Scene scene(HStack(alignment::top, {Text(high).layoutPriority(1), Text(low), Spacer()}),
                    {width, 300});
        scene.runUntilIdle();
        const Rect first = scene.findText(high)->frame(), second = scene.findText(low)->frame();
        const double offered = width - 2 * 8 - 8;  // the row less its spacing and the spacer's minimum
        if (ideal <= offered - second.width()) {
            EXPECT_NEAR(first.width(), ideal, 0.5) << scene.dump();
        } else {
            EXPECT_GE(first.width(), second.width()) << scene.dump();
        }
        EXPECT_LE(second.maxX(), width + 0.01) << scene.dump();
    }
}

}  // namespace

namespace {

// A box of a fixed size that notes each proposal it is asked.
class ProposalProbe final : public Element {
  public:
    explicit ProposalProbe(std::shared_ptr<std::vector<ProposedSize>> asked) : asked_(std::move(asked)) {}
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        asked_->push_back(p);
        const double width = p.width ? std::min(*p.width, 80.0) : 80.0;
        return {width, 20};
    }
    std::string typeName() const override { return "ProposalProbe"; }

  private:
    std::shared_ptr<std::vector<ProposedSize>> asked_;
};

}  // namespace

TEST_F(StackTest, AnOnlyChildIsOfferedTheWholeLengthAndAskedNothingElse) {
    // Alone in a row or a column, a child is asked for the stack's proposal only (a text that
    // changes each second is laid out once for it, not also at no width and at any width), and
    // gets the size it gives, as among siblings; a row with a spacer still asks every length.
    for (const bool row : {true, false}) {
        auto asked = std::make_shared<std::vector<ProposedSize>>();
        View probe(std::make_shared<ProposalProbe>(asked));
        View stack = row ? HStack({probe}) : VStack({probe});
        Scene scene(VStack({stack.frame(60, 30, alignment::topLeading), Spacer()}), {300, 400});
        scene.runUntilIdle();
        ASSERT_FALSE(asked->empty());
        for (const ProposedSize& p : *asked) {
            EXPECT_EQ(p.width, std::optional<double>(60)) << (row ? "row" : "column");
            EXPECT_EQ(p.height, std::optional<double>(30)) << (row ? "row" : "column");
        }
        EXPECT_EQ(scene.find("ProposalProbe")->frame().size, (Size{60, 20}));
    }
    auto asked = std::make_shared<std::vector<ProposedSize>>();
    Scene shared(HStack({View(std::make_shared<ProposalProbe>(asked)), Spacer()}).frame(60, 30), {300, 400});
    shared.runUntilIdle();
    EXPECT_TRUE(std::any_of(asked->begin(), asked->end(),
                            [](const ProposedSize& p) { return p.width == std::optional<double>(0); }));
}

TEST_F(StackTest, ALineThatMayShrinkTakesItsFullSizeWhereTheSpacersLeaveRoom) {
    // A card's column: a fixed header, then a line and a padded line that may shrink, between
    // spacers. The padded line is the less flexible of the two and is measured first; where the
    // column has room for both at their full size, neither shrinks, whatever the order, and
    // only where it has none do they shrink, no further than the room requires.
    auto line = [](const std::string& text, double size) {
        return Text(text).font(Font::system(size)).bold().lineLimit(1).minimumScaleFactor(0.5);
    };
    auto column = [&](double height) {
        return VStack({Rectangle().frame(150, 52), Spacer(), VStack({HStack({line("-3°C", 20)})}), Spacer(),
                       VStack({HStack({line("Feels like -7°C", 13)})}).padding()})
            .frame(175, height);
    };
    for (const double height : {180.0, 160.0, 140.0, 120.0}) {
        SCOPED_TRACE(height);
        Scene scene(column(height), {393, 400});
        scene.runUntilIdle();
        const double value = textLayoutOf(*scene.findText("-3°C"))->scale;
        const double bottom = textLayoutOf(*scene.findText("Feels like -7°C"))->scale;
        // What the two lines have at most: the column less the header, both paddings, the four
        // gaps and the spacers' minimum lengths.
        const double room = height - 52 - 2 * 16 - 4 * 8 - 2 * 8;
        Scene valueAlone(line("-3°C", 20), {393, 400}), bottomAlone(line("Feels like -7°C", 13), {393, 400});
        valueAlone.runUntilIdle();
        bottomAlone.runUntilIdle();
        const double ideal = valueAlone.findText("-3°C")->frame().height() +
                             bottomAlone.findText("Feels like -7°C")->frame().height();
        if (ideal <= room) {
            EXPECT_EQ(value, 1) << scene.dump();
            EXPECT_EQ(bottom, 1) << scene.dump();
        } else {
            EXPECT_LT(std::min(value, bottom), 1) << scene.dump();
            // Shrunk no further than the room requires: the lines and the spacers' minimum fill
            // the column to within a point.
            const double used = scene.findText("-3°C")->frame().height() +
                                scene.findText("Feels like -7°C")->frame().height();
            EXPECT_GT(used, room - 1) << scene.dump();
        }
    }
}
