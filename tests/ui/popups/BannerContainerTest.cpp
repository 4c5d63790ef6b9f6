// The banner frame: its width, the upward drag that dismisses past 60 points,
// the damped downward drag, and the tap.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/BannerContainer.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

struct Calls {
    int dismissed = 0;
    int taps = 0;
};

// A banner whose content fills the width it is offered, at the top.
view::View banner(std::shared_ptr<Calls> calls, bool dragEnabled = true) {
    using namespace platform::view;
    return VStack({
                      View(BannerContainer{
                          Color::white(), dragEnabled, [calls] { ++calls->dismissed; },
                          [calls] { ++calls->taps; }, ZephrinCornerStyle::capsule,
                          [] {
                              return HStack({Text(std::string("Banner")), Spacer(0)}).padding(10);
                          }}),
                      Spacer(),
                  })
        .environmentObject(std::make_shared<Zephrin>());
}

class BannerContainerTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    static view::Rect card(const Scene& scene) {
        return scene.frameOf(scene.findIdentifier("banner_backdrop"));
    }

    // Presses on the banner, moves by `dy` in steps and holds; returns the
    // card's offset from rest while held, then lets go.
    static double dragBy(Scene& scene, double dx, double dy) {
        const view::Rect rest = card(scene);
        const view::Point start{rest.midX(), rest.midY()};
        scene.pointer().down(start);
        for (int i = 1; i <= 10; ++i) {
            scene.pointer().move({start.x + dx * i / 10, start.y + dy * i / 10});
            scene.advance(0.02);
        }
        scene.runAnimations();
        const double offset = card(scene).minY() - rest.minY();
        scene.pointer().up({start.x + dx, start.y + dy});
        scene.runUntilIdle();
        scene.runAnimations();
        EXPECT_NEAR(card(scene).minY(), rest.minY(), 0.5);  // always springs back
        return offset;
    }
};

}  // namespace

TEST_F(BannerContainerTest, TheCardIs20NarrowerThanTheScreenUpTo400) {
    struct Case {
        double screen;
        double card;
    };
    for (const Case c : {Case{393, 373}, Case{419, 399}, Case{420, 400}, Case{800, 400}}) {
        Scene scene(banner(std::make_shared<Calls>()), {c.screen, 400});
        scene.runUntilIdle();
        EXPECT_NEAR(card(scene).width(), c.card, 0.01) << c.screen;
        EXPECT_NEAR(card(scene).midX(), c.screen / 2, 0.01);
        EXPECT_NEAR(card(scene).minY(), 0, 0.01);
    }
}

TEST_F(BannerContainerTest, UpwardDragsFollowDownwardOnesAreDampedAndPast60UpDismisses) {
    auto calls = std::make_shared<Calls>();
    Scene scene(banner(calls), {393, 400});
    scene.runUntilIdle();

    EXPECT_NEAR(dragBy(scene, 0, -40), -40, 0.5);
    EXPECT_EQ(calls->dismissed, 0);
    EXPECT_NEAR(dragBy(scene, 0, -60), -60, 0.5);  // exactly 60: not past it
    EXPECT_EQ(calls->dismissed, 0);
    EXPECT_NEAR(dragBy(scene, 0, -60.5), -60.5, 0.5);
    EXPECT_EQ(calls->dismissed, 1);

    EXPECT_NEAR(dragBy(scene, 0, 100), 35 * std::atan(1.0), 0.1);  // about 27.49
    EXPECT_LT(dragBy(scene, 0, 5000), 55);
    EXPECT_NEAR(dragBy(scene, 120, 0), 0, 0.01);  // sideways: nothing moves
    EXPECT_EQ(calls->dismissed, 1);
    EXPECT_EQ(calls->taps, 0);

    scene.tap(scene.findText("Banner"));
    EXPECT_EQ(calls->taps, 1);
    // A movement shorter than 10 points is no drag: it is a tap.
    dragBy(scene, 0, -6);
    EXPECT_EQ(calls->taps, 2);
    EXPECT_EQ(calls->dismissed, 1);
}

TEST_F(BannerContainerTest, WithoutDragTheBannerStaysButTapsWork) {
    auto calls = std::make_shared<Calls>();
    Scene scene(banner(calls, false), {393, 400});
    scene.runUntilIdle();
    EXPECT_NEAR(dragBy(scene, 0, -100), 0, 0.01);
    EXPECT_EQ(calls->dismissed, 0);
    scene.tap(scene.findText("Banner"));
    EXPECT_EQ(calls->taps, 1);
}
