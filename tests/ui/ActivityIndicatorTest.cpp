// The five-dot indicator: the dots as it appears, and where each dot is and
// how big at fixed times of its repeating curve.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/ActivityIndicator.h"
#include "ui/SnapshotPath.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

// A dot's drawn centre, and its scale (a square turned by `degrees` has a
// bounding box |cos| + |sin| times its side).
struct Shown {
    view::Point centre;
    double scale;
};
Shown shown(const Scene& scene, int i, double side, double degrees) {
    const view::Rect r = scene.frameOf(scene.findIdentifier("activity_dot_" + std::to_string(i)));
    const double a = degrees * M_PI / 180;
    return {{r.midX(), r.midY()}, r.width() / side / (std::fabs(std::cos(a)) + std::fabs(std::sin(a)))};
}

}  // namespace

TEST(ActivityIndicatorTest, DotsFollowTheirCurvesAtFixedTimes) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(view::View(ActivityIndicator{}).frame(100, 100).foregroundColor(view::Color::black()),
                {100, 100});
    scene.runUntilIdle();  // appears: every dot starts from its resting look
    for (int i = 0; i < 5; ++i) {
        const Shown s = shown(scene, i, 20, 0);
        EXPECT_NEAR(s.centre.x, 50, 0.01) << i;
        EXPECT_NEAR(s.centre.y, 10, 0.01) << i;  // 40 above the centre, its top on the frame's top edge
        EXPECT_NEAR(s.scale, ActivityIndicator::scale(i, false), 0.01) << i;
    }
    EXPECT_TRUE(scene.writePNG(snapshotPath("activity-indicator-0.00.png")));

    double now = 0;
    for (const double t : {0.3, 0.75, 1.2, 1.8, 2.95}) {
        scene.advance(t - now);
        now = t;
        for (int i = 0; i < 5; ++i) {
            // Each cycle starts again from 0 degrees and the resting scale.
            const auto curve = view::Animation::timingCurve(0.5, 0.15 + i / 5.0, 0.25, 1, 1.5);
            const double p = curve.progress(std::fmod(t, 1.5));
            const double degrees = 360 * p;
            const double scale = ActivityIndicator::scale(i, false) +
                                 (ActivityIndicator::scale(i, true) - ActivityIndicator::scale(i, false)) * p;
            const Shown s = shown(scene, i, 20, degrees);
            const double a = degrees * M_PI / 180;
            EXPECT_NEAR(s.centre.x, 50 + 40 * std::sin(a), 0.2) << "dot " << i << " at " << t;
            EXPECT_NEAR(s.centre.y, 50 - 40 * std::cos(a), 0.2) << "dot " << i << " at " << t;
            EXPECT_NEAR(s.scale, scale, 0.01) << "dot " << i << " at " << t;
        }
        char name[64];
        std::snprintf(name, sizeof name, "activity-indicator-%.2f.png", t);
        EXPECT_TRUE(scene.writePNG(snapshotPath(name)));
    }
    // Dot 2 keeps its size; the largest dot leads.
    EXPECT_DOUBLE_EQ(ActivityIndicator::scale(2, false), ActivityIndicator::scale(2, true));
    EXPECT_FALSE(scene.runAnimations(2));  // it never stops
}

TEST(ActivityIndicatorTest, StaysSquareInAWideFrame) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(view::View(ActivityIndicator{}).frame(200, 100), {200, 100});
    scene.runUntilIdle();
    const view::Rect r = scene.frameOf(scene.findIdentifier("activity_dot_4"));
    EXPECT_NEAR(r.midX(), 100, 0.01);
    EXPECT_NEAR(r.midY(), 10, 0.01);
    EXPECT_NEAR(r.width(), 20 * ActivityIndicator::scale(4, false), 0.01);
}
