// The two-button prompt in its two arrangements, its loading buttons, and the
// one-corner clipping of the button bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/CornerRadiusStyle.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinButtonsPrompt.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

struct Taps {
    int first = 0;
    int second = 0;
};

view::View prompt(std::shared_ptr<Taps> taps, ZephrinButtonsPrompt::ButtonArrangement arrangement,
                  bool firstLoading = false) {
    return view::View(ZephrinButtonsPrompt{
                          .headerText = "Headline",
                          .headerTextColor = view::Color::white(),
                          .button1Text = "First",
                          .button1TextColor = view::Color::white(),
                          .button1Fill = view::Color::blue(),
                          .button1Loading = firstLoading,
                          .button1Action = [taps] { ++taps->first; },
                          .button2Text = "Second",
                          .button2TextColor = view::Color::black(),
                          .button2Fill = view::Color::white(),
                          .button2Action = [taps] { ++taps->second; },
                          .buttonStyle = arrangement,
                          .backgroundFill = view::Color::gray(),
                          .cornerStyle = ZephrinCornerStyle::capsule,
                      })
        .environmentObject(std::make_shared<Zephrin>());
}

}  // namespace

TEST(ZephrinButtonsPromptTest, ArrangementsPlaceTheButtonsAndTapsRunOnlyTheirAction) {
    using Arrangement = ZephrinButtonsPrompt::ButtonArrangement;
    for (const auto arrangement : {Arrangement::verticalStack, Arrangement::bottomBar}) {
        platform::core::ManualMainQueue::installNew();
        auto taps = std::make_shared<Taps>();
        Scene scene(prompt(taps, arrangement), {393, 852});
        scene.runUntilIdle();
        const view::Node* first = scene.findText("First");
        const view::Node* second = scene.findText("Second");
        ASSERT_TRUE(first && second && scene.findText("Headline")) << scene.dump();
        const auto a = scene.frameOf(first), b = scene.frameOf(second);
        if (arrangement == Arrangement::verticalStack) {
            EXPECT_LT(a.origin.y, b.origin.y);
            EXPECT_NEAR(a.origin.x + a.size.width / 2, b.origin.x + b.size.width / 2, 1);
        } else {
            EXPECT_LT(a.origin.x, b.origin.x);
            EXPECT_NEAR(a.origin.y, b.origin.y, 1);
        }
        scene.tap(first);
        scene.tap(second);
        scene.tap(second);
        EXPECT_EQ(taps->first, 1);
        EXPECT_EQ(taps->second, 2);
    }
}

TEST(ZephrinButtonsPromptTest, ALoadingButtonShowsTheSpinnerAndIgnoresTaps) {
    platform::core::ManualMainQueue::installNew();
    auto taps = std::make_shared<Taps>();
    Scene scene(prompt(taps, ZephrinButtonsPrompt::ButtonArrangement::verticalStack, true), {393, 852});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findText("First"));
    const view::Node* spinner = scene.findIdentifier("popup_loading_indicator");
    ASSERT_TRUE(spinner);
    scene.tap(spinner);
    scene.tap(scene.findText("Second"));
    EXPECT_EQ(taps->first, 0);
    EXPECT_EQ(taps->second, 1);
}

TEST(ZephrinButtonsPromptTest, CornerRadiusShapeRoundsOnlyTheChosenCorners) {
    const view::Rect rect{{0, 0}, {100, 50}};
    struct Case {
        unsigned corners;
        std::vector<bool> cornerPointInside;  // near top-left, top-right, bottom-left, bottom-right
    };
    const std::vector<Case> cases = {
        {RectCorner::bottomLeft, {true, true, false, true}},
        {RectCorner::bottomRight, {true, true, true, false}},
        {RectCorner::allCorners, {false, false, false, false}},
        {0, {true, true, true, true}},
    };
    const std::vector<view::Point> points = {{1, 1}, {99, 1}, {1, 49}, {99, 49}};
    for (const auto& c : cases) {
        const view::Path path = CornerRadiusShape{25, c.corners}.path(rect);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(path.contains(points[i]), c.cornerPointInside[i])
                << "corners " << c.corners << " point " << i;
        EXPECT_TRUE(path.contains({50, 25}));
        EXPECT_TRUE(path.contains({50, 1}));  // edges between corners stay straight
        EXPECT_TRUE(path.contains({1, 25}));
    }
}
