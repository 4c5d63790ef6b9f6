// Drawing effects and redaction, checked on rendered pixels.
#include <gtest/gtest.h>

#include "Pixels.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

class EffectModifiersTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
};

const Pixels::RGBA kWhite{255, 255, 255, 255};

TEST_F(EffectModifiersTest, PlaceholderRedactionKeepsUnredactedIslandsLegible) {
    // A tile: the header stays readable, the values become placeholder boxes.
    auto tile = [](bool loaded) {
        return VStack({VStack({HStack({Text("Header"), Spacer()})}).unredacted(),
                       Text("Value 12°C").font(Font::title3()),
                       Rectangle().fill(Color(0x00AA00)).frame(20, 20)})
            .frame(200, 120)
            .redacted(!loaded);
    };
    Scene loaded(tile(true), {200, 120});
    loaded.runUntilIdle();
    Scene placeholder(tile(false), {200, 120});
    placeholder.runUntilIdle();

    const Node* header = placeholder.findText("Header");
    const Node* value = placeholder.findText("Value 12°C");
    EXPECT_FALSE(header->environment().redactedPlaceholder);
    EXPECT_TRUE(value->environment().redactedPlaceholder);
    EXPECT_EQ(placeholder.texts(), loaded.texts()) << "the texts are kept, only drawn differently";

    Pixels before(loaded.graph()), after(placeholder.graph());
    EXPECT_NEAR(after.coverage(header->frame(), kWhite), before.coverage(header->frame(), kWhite), 0.01)
        << "the header draws the same";
    EXPECT_LT(before.coverage(value->frame(), kWhite), 0.5) << "glyphs cover part of their frame";
    EXPECT_GT(after.coverage(value->frame(), kWhite), 0.7) << "a placeholder box covers most of it";
    const Rect square = placeholder.find("Rectangle")->frame();
    EXPECT_TRUE(near(after.at(square.midX(), square.midY()), 0, 0xAA, 0)) << "shapes keep their colours";
}

TEST_F(EffectModifiersTest, OpacityHiddenAndZIndex) {
    Scene scene(
        HStack(alignment::center, 0,
               {Rectangle().fill(Color::black()).opacity(0.5), Rectangle().fill(Color::black()).hidden(),
                ZStack({Rectangle().fill(Color(0xFF0000)).zIndex(1), Rectangle().fill(Color(0x0000FF))})}),
        {300, 100});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_TRUE(near(pixels.at(50, 50), 127, 127, 127, 2));
    EXPECT_TRUE(near(pixels.at(150, 50), 255, 255, 255));
    EXPECT_TRUE(near(pixels.at(250, 50), 255, 0, 0)) << "the higher z-index is drawn in front";
}

TEST_F(EffectModifiersTest, ContentSpillsOverSmallFramesUnlessClipped) {
    Scene scene(HStack(alignment::center, 50,
                       {Rectangle().fill(Color::black()).frame(60, 60).frame(20, 20),
                        Rectangle().fill(Color::black()).frame(60, 60).frame(20, 20).clipped(),
                        Rectangle().fill(Color::black()).frame(40, 40).clipShape(Circle()),
                        Rectangle().fill(Color::black()).frame(40, 40).cornerRadius(10)}),
                {300, 100});
    scene.runUntilIdle();
    auto frames = scene.findAll("Frame");
    Pixels pixels(scene.graph());
    const Rect spilling = frames[0]->frame();  // the 20 x 20 frame around the first square
    const Rect clipped = frames[2]->frame();
    EXPECT_TRUE(near(pixels.at(spilling.minX() - 10, spilling.midY()), 0, 0, 0)) << "spills";
    EXPECT_TRUE(near(pixels.at(clipped.minX() - 10, clipped.midY()), 255, 255, 255)) << "clipped";
    EXPECT_TRUE(near(pixels.at(clipped.midX(), clipped.midY()), 0, 0, 0));
    const Rect circle = scene.findAll("Clip")[1]->frame();
    EXPECT_TRUE(near(pixels.at(circle.minX() + 1, circle.minY() + 1), 255, 255, 255)) << "circle corner";
    EXPECT_TRUE(near(pixels.at(circle.midX(), circle.midY()), 0, 0, 0));
    const Rect rounded = scene.findAll("Clip")[2]->frame();
    EXPECT_TRUE(near(pixels.at(rounded.minX() + 0.5, rounded.minY() + 0.5), 255, 255, 255))
        << "rounded corner";
    EXPECT_TRUE(near(pixels.at(rounded.minX() + 10, rounded.minY() + 1), 0, 0, 0));
}

TEST_F(EffectModifiersTest, ShadowBlurAndMask) {
    Scene scene(HStack(alignment::center, 40,
                       {Rectangle().fill(Color::white()).frame(40, 40).shadow(Color::black(), 4, 0, 10),
                        Rectangle().fill(Color::black()).frame(40, 40).blur(6),
                        Rectangle().fill(Color::black()).frame(40, 40).mask(Circle())}),
                {300, 100});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    auto shapes = scene.findAll("Rectangle");
    const Rect lit = shapes[0]->frame();
    EXPECT_LT(pixels.at(lit.midX(), lit.maxY() + 6).r, 200) << "shadow below the square";
    EXPECT_TRUE(near(pixels.at(lit.midX(), lit.minY() - 6), 255, 255, 255)) << "none above it";
    const Rect blurred = shapes[1]->frame();
    const auto edge = pixels.at(blurred.minX() - 2, blurred.midY());
    EXPECT_GT(edge.r, 30);
    EXPECT_LT(edge.r, 240) << "the blur spreads past the edge";
    const Rect masked = shapes[2]->frame();
    EXPECT_TRUE(near(pixels.at(masked.minX() + 1, masked.minY() + 1), 255, 255, 255));
    EXPECT_TRUE(near(pixels.at(masked.midX(), masked.midY()), 0, 0, 0));
}

TEST_F(EffectModifiersTest, RotationTurnsTheDrawing) {
    // A needle pointing up, turned a quarter clockwise, points right.
    Scene scene(
        Rectangle().fill(Color::black()).frame(4, 40).offset(0, -20).rotationEffect(Angle::degrees(90)),
        {100, 100});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_TRUE(near(pixels.at(80, 50), 0, 0, 0));
    EXPECT_TRUE(near(pixels.at(50, 20), 255, 255, 255));
}

}  // namespace
