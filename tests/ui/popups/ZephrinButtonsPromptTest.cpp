// The two-button prompt in its two arrangements, its loading buttons, and the
// one-corner clipping of the button bar.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "ui/SnapshotPath.h"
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

TEST(ZephrinButtonsPromptTest, TheBarRoundsOnlyItsOuterBottomCornersWhateverTheStyle) {
    for (const auto style :
         {ZephrinCornerStyle::squared, ZephrinCornerStyle::rounded, ZephrinCornerStyle::capsule}) {
        platform::core::ManualMainQueue::installNew();
        auto taps = std::make_shared<Taps>();
        view::View bar = view::View(ZephrinButtonsPrompt{
                                        .headerText = "Headline",
                                        .button1Text = "First",
                                        .button1TextColor = view::Color::white(),
                                        .button1Fill = view::Color::blue(),
                                        .button2Text = "Second",
                                        .button2Fill = view::Color::red(),
                                        .buttonStyle = ZephrinButtonsPrompt::ButtonArrangement::bottomBar,
                                        .backgroundFill = view::Color::black(),
                                        .cornerStyle = style,
                                    })
                             .environmentObject(std::make_shared<Zephrin>());
        Scene scene(view::ZStack({view::Rectangle().fill(view::Color::black()), bar}), {393, 852});
        scene.runUntilIdle();
        const view::Rect left = scene.frameOf(scene.findIdentifier("popup_bar_left"));
        const view::Rect right = scene.frameOf(scene.findIdentifier("popup_bar_right"));
        const view::Rect card = scene.frameOf(scene.findIdentifier("popup_card"));
        // The bar spans the card and closes its bottom; the halves meet.
        EXPECT_NEAR(left.minX(), card.minX(), 0.01);
        EXPECT_NEAR(right.maxX(), card.maxX(), 0.01);
        EXPECT_NEAR(left.maxX(), right.minX(), 0.01);
        EXPECT_NEAR(left.maxY(), card.maxY(), 0.01);
        EXPECT_NEAR(left.height(), 50, 0.01);

        Pixels pixels(scene.graph());
        auto blue = [&](double x, double y) { return pixels.at(x, y).b > 150 && pixels.at(x, y).r < 100; };
        auto red = [&](double x, double y) { return pixels.at(x, y).r > 150 && pixels.at(x, y).b < 100; };
        EXPECT_TRUE(blue(left.minX() + 1, left.minY() + 1));  // top corners square
        EXPECT_TRUE(red(right.maxX() - 1, right.minY() + 1));
        EXPECT_TRUE(blue(left.maxX() - 1, left.maxY() - 1));  // the seam square
        EXPECT_TRUE(red(right.minX() + 1, right.maxY() - 1));
        EXPECT_FALSE(blue(left.minX() + 3, left.maxY() - 3));  // outer bottom corners rounded
        EXPECT_FALSE(red(right.maxX() - 3, right.maxY() - 3));
        EXPECT_TRUE(blue(left.minX() + 8, left.maxY() - 8));  // a radius of 25, not more
        EXPECT_TRUE(scene.writePNG(
            snapshotPath("buttons-prompt-bar-corners-" + std::to_string(int(style)) + ".png")));
    }
}

TEST(ZephrinButtonsPromptTest, BothLoadingIgnoreTapsWhileTheFrameStillDismisses) {
    using Arrangement = ZephrinButtonsPrompt::ButtonArrangement;
    for (const auto arrangement : {Arrangement::verticalStack, Arrangement::bottomBar}) {
        platform::core::ManualMainQueue::installNew();
        auto taps = std::make_shared<Taps>();
        auto dismissed = std::make_shared<int>(0);
        Scene scene(view::View(ZephrinButtonsPrompt{
                                   .headerText = "Headline",
                                   .button1Text = "First",
                                   .button1Loading = true,
                                   .button1Action = [taps] { ++taps->first; },
                                   .button2Text = "Second",
                                   .button2Loading = true,
                                   .button2Action = [taps] { ++taps->second; },
                                   .buttonStyle = arrangement,
                                   .dragEnabled = true,
                                   .dragDismissAction = [dismissed] { ++*dismissed; },
                                   .backgroundFill = view::Color::gray(),
                               })
                        .environmentObject(std::make_shared<Zephrin>()),
                    {393, 852});
        scene.runUntilIdle();
        EXPECT_EQ(scene.findAll("ActivityIndicatorUIView").size(), 2u) << scene.dump();
        EXPECT_FALSE(scene.findText("First"));
        for (const auto* spinner : scene.findAll("ActivityIndicatorUIView")) scene.tap(spinner);
        EXPECT_EQ(taps->first + taps->second, 0);
        scene.drag(scene.findText("Headline"), {0, 400});
        EXPECT_EQ(*dismissed, 1);
    }
}

TEST(ZephrinButtonsPromptTest, SnapshotsOfBothArrangements) {
    using Arrangement = ZephrinButtonsPrompt::ButtonArrangement;
    for (const auto arrangement : {Arrangement::verticalStack, Arrangement::bottomBar}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(
            view::ZStack(
                {view::Rectangle().fill(view::Color(0x1C1C1E)),
                 view::View(ZephrinButtonsPrompt{
                                .headerImage = view::Image::systemName("logo").resizable().scaledToFit(),
                                .headerText = "Do you want to keep the new layout of this place?",
                                .headerTextColor = view::Color::white(),
                                .button1Text = "Keep it",
                                .button1TextColor = view::Color::white(),
                                .button1Fill = view::Color(0x279ECE),
                                .button2Text = "Undo",
                                .button2TextColor = view::Color::black(),
                                .button2Fill = view::Color::white(),
                                .buttonStyle = arrangement,
                                .backgroundFill = view::Color(0x3B4B53),
                                .cornerStyle = ZephrinCornerStyle::capsule,
                            })
                     .foregroundColor(view::Color::white())
                     .environmentObject(std::make_shared<Zephrin>())}),
            {393, 852});
        scene.runUntilIdle();
        EXPECT_TRUE(scene.writePNG(
            snapshotPath(std::string("buttons-prompt-") +
                         (arrangement == Arrangement::verticalStack ? "stacked" : "bar") + ".png")));
    }
}
