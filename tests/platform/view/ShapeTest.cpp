#include <gtest/gtest.h>

#include "Pixels.h"
#include "platform/view/Shape.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

class ShapeTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
};

TEST_F(ShapeTest, FillsWithColoursFromHexAndOpacity) {
    Scene scene(HStack(alignment::center, 0,
                       {Rectangle().fill(Color(0x3B4B53)), Rectangle().fill(Color(0xFF0000, 0.5)),
                        Circle().fill(Color(0x00FF00))}),
                {300, 100});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_TRUE(near(pixels.at(50, 50), 0x3B, 0x4B, 0x53, 1));
    EXPECT_TRUE(near(pixels.at(150, 50), 255, 127, 127, 2)) << "half-transparent red over white";
    EXPECT_TRUE(near(pixels.at(250, 50), 0, 255, 0));
    EXPECT_TRUE(near(pixels.at(202, 2), 255, 255, 255)) << "outside the circle";
}

TEST_F(ShapeTest, HexValuesIgnoreBitsAboveTwentyFour) {
    EXPECT_EQ(Color(0xFF3B4B53), Color(0x3B4B53));
    auto c = Color(0x3B4B53).resolve(ColorScheme::light);
    EXPECT_DOUBLE_EQ(c.red, 59 / 255.0);
    EXPECT_DOUBLE_EQ(c.green, 75 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue, 83 / 255.0);
}

TEST_F(ShapeTest, GradientsRunAcrossTheShape) {
    Scene scene(VStack(alignment::center, 0,
                       {Rectangle().fill(LinearGradient{Gradient{Color(0xFF0000), Color(0x0000FF)},
                                                        UnitPoint::leading(), UnitPoint::trailing()}),
                        Rectangle().fill(RadialGradient{Gradient{Color(0xFFFFFF), Color(0x000000)},
                                                        UnitPoint::center(), 0, 50}),
                        Rectangle().fill(AngularGradient{Gradient{Color(0xFF0000), Color(0x0000FF)}})}),
                {200, 300});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_GT(pixels.at(2, 50).r, 240);
    EXPECT_GT(pixels.at(198, 50).b, 240);
    EXPECT_GT(pixels.at(100, 150).r, 240) << "radial centre";
    EXPECT_LT(pixels.at(180, 150).r, 20) << "beyond the end radius";
    // Angular: starts red pointing right, ends blue after a full turn; half way it is mixed.
    auto half = pixels.at(20, 250);
    EXPECT_GT(half.r, 80);
    EXPECT_GT(half.b, 80);
}

TEST_F(ShapeTest, StrokesTrimsAndDashes) {
    StrokeStyle dashed;
    dashed.lineWidth = 4;
    dashed.dash = {10, 10};
    Scene scene(VStack(alignment::center, 0,
                       {Rectangle().stroke(Color::black(), 4).frame(100, 50),
                        Rectangle().trim(0, 0.25).stroke(Color::black(), 4).frame(100, 50),
                        Capsule().stroke(Color::black(), dashed).frame(200, 50)}),
                {200, 150});
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_TRUE(near(pixels.at(51, 1), 0, 0, 0)) << "top edge of the full outline";
    EXPECT_TRUE(near(pixels.at(51, 25), 0, 0, 0)) << "left edge";
    EXPECT_TRUE(near(pixels.at(75, 51), 0, 0, 0)) << "the trimmed outline keeps its first quarter";
    EXPECT_TRUE(near(pixels.at(149, 75), 255, 255, 255)) << "and not the rest";
    // The dash pattern leaves gaps along the capsule's top edge.
    int gaps = 0;
    for (double x = 40; x < 160; x += 1) gaps += near(pixels.at(x, 101), 255, 255, 255, 40);
    EXPECT_GT(gaps, 30);
    EXPECT_LT(gaps, 90);
}

TEST_F(ShapeTest, TrimmedPathLength) {
    Path square(Rect{{0, 0}, {10, 10}});
    Rect firstHalf = square.trimmed(0, 0.5).boundingRect();
    EXPECT_NEAR(firstHalf.width(), 10, 0.01);
    EXPECT_NEAR(firstHalf.height(), 10, 0.01);
    Rect firstQuarter = square.trimmed(0, 0.25).boundingRect();
    EXPECT_NEAR(firstQuarter.height(), 0, 0.01);
    EXPECT_TRUE(square.trimmed(0.5, 0.5).isEmpty());
}

TEST_F(ShapeTest, ShapesTakeTheOfferedSpaceAndTheFrameHeight) {
    // A gauge track: a capsule 5 points high across the offered width.
    Scene scene(Capsule(RoundedCornerStyle::continuous).fill(ShapeStyle::quaternary()).frame({}, 5),
                {200, 100});
    scene.runUntilIdle();
    const Node* capsule = scene.find("Capsule");
    EXPECT_EQ(capsule->frame().size, (Size{200, 5}));
    Pixels pixels(scene.graph());
    auto track = pixels.at(100, 50);
    EXPECT_LT(track.r, 250) << "a faint grey from the foreground style";
    EXPECT_GT(track.r, 180);
}

TEST_F(ShapeTest, AdaptiveColoursFollowTheAppearance) {
    for (auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        Scene scene(Rectangle().fill(Color::primary()).frame(50, 50), {100, 100});
        scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
        Pixels pixels(scene.graph());
        const int expected = scheme == ColorScheme::dark ? 255 : 0;
        EXPECT_TRUE(near(pixels.at(50, 50), expected, expected, expected));
        EXPECT_TRUE(near(pixels.at(5, 5), 255 - expected, 255 - expected, 255 - expected)) << "background";
    }
}

}  // namespace
