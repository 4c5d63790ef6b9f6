// Layout cases: stacks, spacers, frames, padding, overlays, offsets, rotation pivots,
// geometry readers, aspect ratios. Each case mounts a view in a 300 x 200 scene and checks the
// frame of one identified node (as laid out, or as drawn).
#include <gtest/gtest.h>

#include <string>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

View box(double w, double h, const char* id) {
    return Rectangle().frame(w, h).accessibilityIdentifier(id);
}
View flexible(const char* id) {
    return Rectangle().accessibilityIdentifier(id);
}

struct LayoutCase {
    const char* name;
    std::function<View()> view;
    const char* identifier;
    Rect expected;
    bool drawn = false;  // compare the frame as drawn instead of as laid out
};

class LayoutModifiersTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
};

TEST_P(LayoutModifiersTest, PlacesTheIdentifiedNode) {
    const auto& c = GetParam();
    Scene scene(c.view(), {300, 200});
    scene.runUntilIdle();
    const Node* node = scene.findIdentifier(c.identifier);
    ASSERT_TRUE(node) << scene.dump();
    const Rect actual = c.drawn ? node->visualFrame() : node->frame();
    EXPECT_NEAR(actual.minX(), c.expected.minX(), 0.01) << scene.dump();
    EXPECT_NEAR(actual.minY(), c.expected.minY(), 0.01) << scene.dump();
    EXPECT_NEAR(actual.width(), c.expected.width(), 0.01) << scene.dump();
    EXPECT_NEAR(actual.height(), c.expected.height(), 0.01) << scene.dump();
}

const LayoutCase kCases[] = {
    {"SpacerPushesFixedFramesApart",
     [] {
         return HStack(alignment::center, 0, {box(50, 20, "a"), Spacer(), box(30, 20, "b")});
     },
     "b",
     {{270, 90}, {30, 20}}},
    {"FlexibleChildTakesWhatTheFixedOneLeaves",
     [] {
         return HStack(alignment::center, 0, {flexible("a"), Rectangle().frame(100, {})});
     },
     "a",
     {{0, 0}, {200, 200}}},
    {"EqualChildrenShareAfterSpacing",
     [] {
         return HStack(alignment::center, 10, {flexible("a"), flexible("b")});
     },
     "b",
     {{155, 0}, {145, 200}}},
    {"LayoutPriorityIsServedFirstAfterOthersMinimum",
     [] {
         return HStack(alignment::center, 0,
                       {Rectangle().frame({.minWidth = 50}).accessibilityIdentifier("a"),
                        flexible("b").layoutPriority(1)});
     },
     "b",
     {{50, 0}, {250, 200}}},
    {"SpacerKeepsItsMinimumLength",
     [] {
         return HStack(alignment::center, 0, {Rectangle().frame(100, 10), Spacer(20), box(100, 10, "b")})
             .frame(210, 10);
     },
     "b",
     {{160, 95}, {100, 10}}},
    {"VStackAlignsLeading",
     [] {
         return VStack(alignment::leading, 0, {box(100, 10, "a"), box(50, 10, "b")});
     },
     "b",
     {{100, 100}, {50, 10}}},
    {"FrameAlignsItsContent",
     [] { return box(50, 50, "inner").frame(200, 100, alignment::bottomTrailing); },
     "inner",
     {{200, 100}, {50, 50}}},
    {"MaxWidthInfinityTakesTheWidthAndAligns",
     [] { return box(50, 10, "c").frame({.maxWidth = infinity, .alignment = alignment::leading}); },
     "c",
     {{0, 95}, {50, 10}}},
    {"MinWidthGrowsSmallContent",
     [] { return Rectangle().frame(20, 10).frame({.minWidth = 80}).accessibilityIdentifier("f"); },
     "f",
     {{110, 95}, {80, 10}}},
    {"FrameSmallerThanContentLetsItSpill",
     [] { return box(100, 100, "c").frame(50, 50); },
     "c",
     {{100, 50}, {100, 100}}},
    {"PaddingAddsToTheContent",
     [] { return Rectangle().frame(50, 50).padding(10).accessibilityIdentifier("p"); },
     "p",
     {{115, 65}, {70, 70}}},
    {"PaddingDefaultsToSixteenOnTheChosenEdges",
     [] { return box(50, 50, "c").padding(Edge::leading | Edge::top); },
     "c",
     {{133, 83}, {50, 50}}},
    {"OverlayIsSizedByItsSubjectAndAligned",
     [] { return Rectangle().frame(100, 40).overlay(box(20, 20, "o"), alignment::topTrailing); },
     "o",
     {{180, 80}, {20, 20}}},
    {"BackgroundTakesTheSubjectsSize",
     [] { return Rectangle().frame(100, 40).background(flexible("bg")); },
     "bg",
     {{100, 80}, {100, 40}}},
    {"OffsetDoesNotMoveLayout",
     [] {
         return HStack(alignment::center, 0, {box(50, 50, "a").offset(20, 10), box(50, 50, "b")});
     },
     "a",
     {{100, 75}, {50, 50}}},
    {"OffsetMovesTheDrawing",
     [] {
         return HStack(alignment::center, 0, {box(50, 50, "a").offset(20, 10), box(50, 50, "b")});
     },
     "a",
     {{120, 85}, {50, 50}},
     true},
    {"OffsetLeavesSiblingsInPlace",
     [] {
         return HStack(alignment::center, 0, {box(50, 50, "a").offset(20, 10), box(50, 50, "b")});
     },
     "b",
     {{150, 75}, {50, 50}}},
    {"RotationPivotsOnThePaddedFrame",
     [] {
         return box(100, 20, "r").padding(EdgeInsets{0, 40, 0, 0}).rotationEffect(Angle::degrees(90));
     },
     "r",
     {{140, 70}, {20, 100}},
     true},
    {"RotationPivotIsNotMovedByAnOffset",
     [] { return box(100, 20, "r").offset(30, 0).rotationEffect(Angle::degrees(90)); },
     "r",
     {{140, 80}, {20, 100}},
     true},
    {"RotationAboutAnAnchor",
     [] { return box(100, 20, "r").rotationEffect(Angle::degrees(90), UnitPoint::leading()); },
     "r",
     {{90, 100}, {20, 100}},
     true},
    {"ScaleEffectAboutTheCentre",
     [] { return box(100, 20, "s").scaleEffect(2); },
     "s",
     {{50, 80}, {200, 40}},
     true},
    {"GeometryReaderTakesTheProposalAndPlacesTopLeading",
     [] {
         return GeometryReader([](const GeometryProxy& proxy) { return box(proxy.size.width / 2, 10, "g"); })
             .frame(200, 100);
     },
     "g",
     {{50, 50}, {100, 10}}},
    {"AspectRatioFits",
     [] { return flexible("a").aspectRatio(2, ContentMode::fit); },
     "a",
     {{0, 25}, {300, 150}}},
    {"AspectRatioFills",
     [] { return flexible("a").aspectRatio(1, ContentMode::fill); },
     "a",
     {{0, -50}, {300, 300}}},
    {"ZStackAligns",
     [] {
         return ZStack(alignment::bottomLeading, {Rectangle().frame(100, 100), box(20, 20, "s")});
     },
     "s",
     {{100, 130}, {20, 20}}},
    {"FixedSizeUsesTheIdealSize",
     [] { return Text("one two three four").fixedSize().frame(50, 20).accessibilityIdentifier("t"); },
     "t",
     {{125, 90}, {50, 20}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayoutModifiersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutModifiersFixedSizeTest, FixedSizeTextKeepsOneLineWiderThanItsFrame) {
    platform::core::ManualMainQueue::installNew();
    for (bool fixed : {false, true}) {
        View text = Text("one two three four").accessibilityIdentifier("t");
        Scene scene((fixed ? text.fixedSize() : text).frame(50, 200), {300, 200});
        scene.runUntilIdle();
        const Rect f = scene.findIdentifier("t")->frame();
        if (fixed)
            EXPECT_GT(f.width(), 50);
        else
            EXPECT_LE(f.width(), 50);
    }
}

}  // namespace
