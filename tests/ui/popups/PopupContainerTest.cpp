// The prompt frame: its width, the drag that dismisses, the lift clear of the
// keyboard, and the drag switched off while the keyboard is up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/PopupContainer.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using platform::core::NotificationCenter;
using view::testing::Scene;

namespace {

struct Calls {
    int dismissed = 0;
    int backgroundTaps = 0;
    int buttonTaps = 0;
};

// A frame holding a card of a known height with one button on it.
view::View frame(std::shared_ptr<Calls> calls, bool keyboardObserving, double cardHeight = 300,
                 bool dragEnabled = true, ZephrinCornerStyle corners = ZephrinCornerStyle::rounded) {
    using namespace platform::view;
    return View(PopupContainer{
                    Color::white(), dragEnabled, [calls] { ++calls->dismissed; },
                    [calls] { ++calls->backgroundTaps; }, keyboardObserving, corners,
                    [calls, cardHeight] {
                        return VStack({Text(std::string("Card")),
                                       Button([calls] { ++calls->buttonTaps; }, Text(std::string("Press")))})
                            .frame(std::nullopt, cardHeight);
                    }})
        .environmentObject(std::make_shared<Zephrin>());
}

void postKeyboard(bool show, double height) {
    auto& center = NotificationCenter::defaultCenter();
    if (show)
        center.post(NotificationCenter::keyboardWillShow,
                    {{std::string(NotificationCenter::keyboardHeightKey), height}});
    else
        center.post(NotificationCenter::keyboardWillHide,
                    {{std::string(NotificationCenter::keyboardHeightKey), 0}});
}

class PopupContainerTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }

    static view::Rect card(const Scene& scene) { return scene.frameOf(scene.findIdentifier("popup_card")); }
    static void settle(Scene& scene) {
        scene.runUntilIdle();
        scene.runAnimations();
    }
};

}  // namespace

TEST_F(PopupContainerTest, TheCardIsAtMost400WideWith30EachSideAndCentred) {
    struct Case {
        double screenWidth;
        double cardWidth;
    };
    for (const Case c : {Case{390, 330}, Case{1024, 400}, Case{450, 390}, Case{393, 333}}) {
        EXPECT_EQ(PopupContainer::popupWidth(c.screenWidth), c.cardWidth);
        Scene scene(frame(std::make_shared<Calls>(), false), {c.screenWidth, 800});
        scene.runUntilIdle();
        const view::Rect r = card(scene);
        EXPECT_NEAR(r.width(), c.cardWidth, 0.01) << c.screenWidth;
        EXPECT_NEAR(r.midX(), c.screenWidth / 2, 0.01);
        EXPECT_NEAR(r.midY(), 400, 0.01);
        EXPECT_NEAR(r.height(), 300, 0.01);
    }
}

TEST_F(PopupContainerTest, ADragPast30PercentOfTheHeightDismissesAndEveryDragSpringsBack) {
    struct Case {
        double drag;
        int dismissals;
    };
    // 30 % of a 1000-point area is 300 points.
    for (const Case c : {Case{300, 0}, Case{310, 1}, Case{150, 0}, Case{-400, 0}, Case{600, 1}}) {
        auto calls = std::make_shared<Calls>();
        Scene scene(frame(calls, false), {393, 1000});
        scene.runUntilIdle();
        const view::Rect rest = card(scene);
        scene.drag(scene.findText("Card"), {0, c.drag});
        EXPECT_EQ(calls->dismissed, c.dismissals) << c.drag;
        settle(scene);
        EXPECT_NEAR(card(scene).minY(), rest.minY(), 0.5) << c.drag;
        EXPECT_EQ(calls->buttonTaps, 0);
    }
}

TEST_F(PopupContainerTest, CornerStylesRoundTheCardBy0_10And30) {
    struct Case {
        ZephrinCornerStyle style;
        double radius;
    };
    for (const Case c : {Case{ZephrinCornerStyle::squared, 0}, Case{ZephrinCornerStyle::rounded, 10},
                         Case{ZephrinCornerStyle::capsule, 30}}) {
        Scene scene(view::ZStack({view::Rectangle().fill(view::Color::black()),
                                  frame(std::make_shared<Calls>(), false, 300, true, c.style)}),
                    {393, 800});
        scene.runUntilIdle();
        const view::Rect r = card(scene);
        Pixels pixels(scene.graph());
        // Just inside the corner: covered only by a square card. Inside the
        // curve's reach, 45 degrees in: white for every radius.
        const auto corner = pixels.at(r.minX() + 1, r.minY() + 1);
        EXPECT_EQ(near(corner, 255, 255, 255, 40), c.radius == 0) << int(c.style);
        const double in = c.radius * 0.35 + 2;
        EXPECT_TRUE(near(pixels.at(r.minX() + in, r.minY() + in), 255, 255, 255, 40)) << int(c.style);
        if (c.radius > 0) {
            // Where a radius-10 curve has already ended, a radius-30 one has not.
            const auto p = pixels.at(r.minX() + 3.5, r.minY() + 3.5);
            EXPECT_EQ(near(p, 255, 255, 255, 40), c.radius == 10) << int(c.style);
        }
    }
}

TEST_F(PopupContainerTest, TheKeyboardShiftLiftsTheCardTwentyPointsClearOfTheKeyboard) {
    // The worked example: an 800-point area, a 300-point card, 34 points below.
    EXPECT_DOUBLE_EQ(PopupContainer::keyboardShift(800, 300, 34, 336), -72);
    EXPECT_DOUBLE_EQ(PopupContainer::keyboardShift(800, 300, 34, 200), 0);
    EXPECT_DOUBLE_EQ(PopupContainer::keyboardShift(800, 300, 34, 264), 0);  // exactly 20 clear
    EXPECT_DOUBLE_EQ(PopupContainer::keyboardShift(800, 300, 0, 0), 0);
}

TEST_F(PopupContainerTest, AnObservingFrameRisesForTheKeyboardAndComesBackWithTheSpring) {
    auto calls = std::make_shared<Calls>();
    Scene scene(frame(calls, true), {393, 800});
    scene.runUntilIdle();
    const double rest = card(scene).minY();  // 250: the room below is 250 points

    postKeyboard(true, 200);  // needs 220: nothing moves
    settle(scene);
    EXPECT_NEAR(card(scene).minY(), rest, 0.01);
    postKeyboard(false, 0);
    settle(scene);

    postKeyboard(true, 336);  // needs 356: up by 106
    scene.runUntilIdle();
    scene.advance(0.1);
    const double partWay = card(scene).minY();
    EXPECT_LT(partWay, rest - 5);
    EXPECT_GT(partWay, rest - 100);
    settle(scene);
    EXPECT_NEAR(card(scene).minY(), rest - 106, 0.5);

    postKeyboard(false, 0);
    scene.runUntilIdle();
    scene.advance(0.1);
    EXPECT_GT(card(scene).minY(), rest - 100);  // on its way back, animated
    EXPECT_LT(card(scene).minY(), rest - 5);
    settle(scene);
    EXPECT_NEAR(card(scene).minY(), rest, 0.5);
}

TEST_F(PopupContainerTest, AFrameThatDoesNotObserveTheKeyboardNeverMovesForIt) {
    auto calls = std::make_shared<Calls>();
    Scene scene(frame(calls, false, 500), {393, 800});
    scene.runUntilIdle();
    const double rest = card(scene).minY();
    postKeyboard(true, 400);
    settle(scene);
    EXPECT_NEAR(card(scene).minY(), rest, 0.01);
    postKeyboard(false, 0);
}

TEST_F(PopupContainerTest, WhileTheKeyboardIsUpTheCardCannotBeDraggedButItsButtonsWork) {
    for (const bool observing : {false, true}) {
        auto calls = std::make_shared<Calls>();
        Scene scene(frame(calls, observing), {393, 800});
        scene.runUntilIdle();
        postKeyboard(true, 100);
        settle(scene);
        const double rest = card(scene).minY();

        scene.pointer().down({card(scene).midX(), rest + 20});
        scene.pointer().move({card(scene).midX(), rest + 200});
        scene.runUntilIdle();
        EXPECT_NEAR(card(scene).minY(), rest, 0.01);  // no drag follows the finger
        scene.pointer().up({card(scene).midX(), rest + 400});
        scene.runUntilIdle();
        EXPECT_EQ(calls->dismissed, 0);
        scene.tap(scene.findText("Press"));
        EXPECT_EQ(calls->buttonTaps, 1);

        postKeyboard(false, 0);
        settle(scene);
        scene.drag(scene.findText("Card"), {0, 400});
        EXPECT_EQ(calls->dismissed, 1) << observing;
    }
}

TEST_F(PopupContainerTest, AKeyboardNoticeWithoutAFrameChangesNothing) {
    auto calls = std::make_shared<Calls>();
    Scene scene(frame(calls, true), {393, 800});
    scene.runUntilIdle();
    const double rest = card(scene).minY();
    NotificationCenter::defaultCenter().post(NotificationCenter::keyboardWillShow);
    settle(scene);
    EXPECT_NEAR(card(scene).minY(), rest, 0.01);
    scene.drag(scene.findText("Card"), {0, 400});  // still draggable: the keyboard did not count as up
    EXPECT_EQ(calls->dismissed, 1);
}

TEST_F(PopupContainerTest, DragDisabledIgnoresDragsButNotTaps) {
    auto calls = std::make_shared<Calls>();
    Scene scene(frame(calls, false, 300, false), {393, 800});
    scene.runUntilIdle();
    const double rest = card(scene).minY();
    scene.pointer().down({196, rest + 20});
    scene.pointer().move({196, rest + 300});
    scene.runUntilIdle();
    EXPECT_NEAR(card(scene).minY(), rest, 0.01);
    scene.pointer().up({196, rest + 500});
    EXPECT_EQ(calls->dismissed, 0);
    scene.tap(scene.findText("Press"));
    EXPECT_EQ(calls->buttonTaps, 1);
}
