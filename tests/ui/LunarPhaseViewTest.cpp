// The moon disc: rendered headless and sampled on known rows for lit (white)
// and unlit (dark grey) pixels, per phase, and redrawn when the phase changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "ui/LunarPhaseView.h"
#include "ui/SnapshotPath.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

enum class Look { lit, unlit, outside };

// What a pixel of the disc shows, on a black backdrop.
Look lookAt(const Pixels& pixels, double x, double y) {
    const auto p = pixels.at(x, y);
    if (near(p, 255, 255, 255, 30)) return Look::lit;
    if (near(p, 85, 85, 85, 30)) return Look::unlit;
    return Look::outside;
}

// A host whose phase can change while the disc keeps its identity.
struct Host {
    double phase = 0;
    struct State : view::ViewState {
        view::State<double> phase;
        explicit State(const Host& host) : phase(this, host.phase) {}
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return ZStack({Rectangle().fill(Color::black()), View(LunarPhaseView{*state.phase}).frame(100, 100)})
            .frame(100, 100);
    }
};

}  // namespace

TEST(LunarPhaseViewTest, EachPhaseLightsTheExpectedPartOfKnownRows) {
    // Rows 10 points above and below the centre (R = 50): the chord's half
    // length is sqrt(2500 - 100), about 49. Columns sampled at fractions of it.
    struct Case {
        double phase;
        std::vector<Look> leftToRight;  // at x = R + f * 49 for f = -0.8, -0.4, 0.4, 0.8
    };
    const std::vector<Case> cases = {
        {0.0, {Look::unlit, Look::unlit, Look::unlit, Look::unlit}},
        {0.125, {Look::unlit, Look::unlit, Look::unlit, Look::lit}},  // unlit up to x * 0.5
        {0.25, {Look::unlit, Look::unlit, Look::lit, Look::lit}},
        {0.375, {Look::unlit, Look::lit, Look::lit, Look::lit}},  // unlit to -x * 0.5
        {0.5, {Look::lit, Look::lit, Look::lit, Look::lit}},
        {0.625, {Look::lit, Look::lit, Look::lit, Look::unlit}},
        {0.75, {Look::lit, Look::lit, Look::unlit, Look::unlit}},
        {0.875, {Look::lit, Look::unlit, Look::unlit, Look::unlit}},
        {1.0, {Look::unlit, Look::unlit, Look::unlit, Look::unlit}},
    };
    const std::vector<double> fractions = {-0.8, -0.4, 0.4, 0.8};
    for (const Case& c : cases) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(Host{c.phase}, {100, 100});
        scene.runUntilIdle();
        Pixels pixels(scene.graph());
        for (const double row : {40.25, 60.25}) {
            for (std::size_t i = 0; i < fractions.size(); ++i)
                EXPECT_EQ(lookAt(pixels, 50 + fractions[i] * 49, row), c.leftToRight[i])
                    << "phase " << c.phase << " row " << row << " column " << i;
        }
        // Outside the disc nothing is drawn; the rows at the very top and
        // bottom (chord length 0) show nothing either.
        EXPECT_EQ(lookAt(pixels, 3, 3), Look::outside);
        EXPECT_EQ(lookAt(pixels, 97, 97), Look::outside);
    }
}

TEST(LunarPhaseViewTest, SnapshotOfEightPhases) {
    platform::core::ManualMainQueue::installNew();
    std::vector<view::View> discs;
    for (int i = 0; i < 8; ++i) discs.push_back(view::View(LunarPhaseView{i / 8.0}).frame(100, 100));
    Scene scene(
        view::HStack(view::VerticalAlignment::center, 10, discs).padding(10).background(view::Color::black()),
        {890, 120});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.writePNG(snapshotPath("moon-phases.png")));
}

TEST(LunarPhaseViewTest, ThinSliversNearFullAndAnUnclampedPhase) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(Host{0.49}, {100, 100});
    scene.runUntilIdle();
    {
        Pixels pixels(scene.graph());
        EXPECT_EQ(lookAt(pixels, 50 - 49 * 0.99, 50.25), Look::unlit);  // the dark sliver at the left edge
        EXPECT_EQ(lookAt(pixels, 50 - 49 * 0.8, 50.25), Look::lit);
    }
    scene.state<Host>().phase = 0.51;
    scene.runUntilIdle();
    {
        Pixels pixels(scene.graph());
        EXPECT_EQ(lookAt(pixels, 50 + 49 * 0.99, 50.25), Look::unlit);  // now at the right edge
        EXPECT_EQ(lookAt(pixels, 50 + 49 * 0.8, 50.25), Look::lit);
        EXPECT_EQ(lookAt(pixels, 50 - 49 * 0.99, 50.25), Look::lit);
    }
    // Below 0 the unlit span reaches past the disc's right edge: all dark.
    scene.state<Host>().phase = -0.25;
    scene.runUntilIdle();
    Pixels pixels(scene.graph());
    EXPECT_EQ(lookAt(pixels, 50 + 49 * 0.8, 50.25), Look::unlit);
    EXPECT_EQ(lookAt(pixels, 50 - 49 * 0.8, 50.25), Look::unlit);
}

TEST(LunarPhaseViewTest, TheRadiusIsTheWholePartOfHalfTheWidth) {
    // 31 points wide gives R = 15: the disc's right edge is at 30, not 31.
    for (const double width : {30.0, 31.0}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(
            view::ZStack(view::alignment::topLeading, {view::Rectangle().fill(view::Color::black()),
                                                       view::View(LunarPhaseView{0.5}).frame(width, width)}),
            {40, 40});
        scene.runUntilIdle();
        Pixels pixels(scene.graph());
        EXPECT_EQ(lookAt(pixels, 15, 15.25), Look::lit);
        EXPECT_EQ(lookAt(pixels, 29.25, 15.25), Look::lit) << width;
        EXPECT_EQ(lookAt(pixels, 30.75, 15.25), Look::outside) << width;
        EXPECT_EQ(lookAt(pixels, 15, 30.75), Look::outside)
            << width;  // centred at (R, R) whatever the height
    }
}

// The unlit part is one grey from top to bottom, wherever the disc lies against the pixel grid:
// a column down the shadow, across the middle row, shows no step.
TEST(LunarPhaseViewTest, TheShadowIsOneGreyAcrossTheMiddle) {
    struct Case {
        double phase, column;  // a column inside the shadow
    };
    for (const Case c : {Case{0, 50}, Case{0.25, 30}, Case{0.75, 70}}) {
        for (const double offset : {0.0, 0.25, 0.5, 0.75}) {
            for (const double scale : {1.0, 2.0}) {
                SCOPED_TRACE("phase " + std::to_string(c.phase) + ", " + std::to_string(offset) +
                             " below the grid, at scale " + std::to_string(scale));
                platform::core::ManualMainQueue::installNew();
                Scene scene(
                    view::ZStack({view::Rectangle().fill(view::Color::black()),
                                  view::View(LunarPhaseView{c.phase}).frame(100, 100).offset(0, offset)})
                        .frame(100, 101),
                    {100, 101});
                scene.runUntilIdle();
                Pixels pixels(scene.graph(), scale);
                int lightest = 0, darkest = 255;
                for (double y = 30; y < 70; y += 1 / scale) {
                    lightest = std::max(lightest, pixels.at(c.column, y).r);
                    darkest = std::min(darkest, pixels.at(c.column, y).r);
                }
                EXPECT_LE(lightest - darkest, 2) << "greys from " << darkest << " to " << lightest;
                EXPECT_TRUE(near(pixels.at(c.column, 50), 85, 85, 85, 3));
            }
        }
    }
}
