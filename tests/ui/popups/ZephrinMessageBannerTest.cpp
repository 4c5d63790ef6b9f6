// The message banner: its header row, its one-line headline, its message
// clipped to 3 lines collapsed and 10 expanded, and its registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/SnapshotPath.h"
#include "ui/popups/BannerElementMessage.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinBuilder.h"
#include "ui/popups/ZephrinMessageBanner.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

std::string lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::string("Line ") + std::to_string(i);
    return text;
}

struct Calls {
    int taps = 0;
    int dismissed = 0;
};

view::View banner(std::string body, bool expanded, std::shared_ptr<Calls> calls,
                  std::string left = "STRATOVANE", std::string right = "now") {
    using namespace platform::view;
    return VStack({
                      View(ZephrinMessageBanner{
                          .headerImage = Image::systemName("logo").resizable().scaledToFit(),
                          .headerTextLeft = std::move(left),
                          .headerTextRight = std::move(right),
                          .headerTextColor = Color::gray(),
                          .headlineText =
                              "A headline far too long to fit on the one line that a banner gives it",
                          .headlineTextColor = Color::black(),
                          .bodyText = std::move(body),
                          .bodyTextColor = Color::black(),
                          .dragEnabled = true,
                          .dragDismissAction = [calls] { ++calls->dismissed; },
                          .bannerFill = Color::white(),
                          .bannerExpanded = expanded,
                          .bannerTapAction = [calls] { ++calls->taps; },
                          .cornerStyle = ZephrinCornerStyle::capsule,
                      }),
                      Spacer(),
                  })
        .background(Color(0x1C1C1E))
        .environmentObject(std::make_shared<Zephrin>());
}

// A banner popup that wraps the banner in a modifier: not a banner body.
struct PaddedBanner {
    view::View body() const { return view::View(ZephrinMessageBanner{.headlineText = "padded"}).padding(); }
};
struct PlainBanner {
    using Content = ZephrinMessageBanner;
    view::View body() const { return ZephrinMessageBanner{.headlineText = "plain"}; }
};

}  // namespace

TEST(ZephrinMessageBannerTest, MessagesShowThreeLinesCollapsedAndTenExpanded) {
    struct Case {
        int lines;
        bool expanded;
        int visible;
    };
    for (const Case c : {Case{2, false, 2}, Case{2, true, 2}, Case{12, false, 3}, Case{12, true, 10}}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(banner(lines(c.lines), c.expanded, std::make_shared<Calls>()), {393, 600});
        scene.runUntilIdle();
        const view::Node* message = scene.findIdentifier("banner_message");
        ASSERT_TRUE(message);
        const view::Rect row = scene.frameOf(message);
        EXPECT_NEAR(row.width(), 393 - 20 - 20, 0.01);  // card inset 10, content padded 10
        // As tall as a message of just the visible lines.
        const double visible =
            BannerElementMessage::visibleHeight(lines(c.visible), row.width(), 100, message->environment());
        EXPECT_NEAR(row.height(), visible, 0.01) << c.lines << " " << c.expanded;
        EXPECT_GT(visible, c.visible * 15.0);
        EXPECT_TRUE(scene.findTextContaining("Line 1"));
        const std::string name =
            "banner-" + std::to_string(c.lines) + (c.expanded ? "-expanded" : "-collapsed");
        EXPECT_TRUE(scene.writePNG(snapshotPath(name + ".png")));
    }
}

TEST(ZephrinMessageBannerTest, AWrappedParagraphIsCutAfterItsThirdLine) {
    std::string words;
    for (int i = 0; i < 80; ++i) words += "word ";
    platform::core::ManualMainQueue::installNew();
    Scene scene(banner(words, false, std::make_shared<Calls>()), {393, 600});
    scene.runUntilIdle();
    const view::Node* message = scene.findIdentifier("banner_message");
    const double width = scene.frameOf(message).width();
    const double one = BannerElementMessage::visibleHeight("word", width, 1, message->environment());
    const double three = BannerElementMessage::visibleHeight(words, width, 3, message->environment());
    EXPECT_NEAR(scene.frameOf(message).height(), three, 0.01);
    EXPECT_GT(three, 2.5 * one);
    EXPECT_LT(three, 3.5 * one);
}

TEST(ZephrinMessageBannerTest, HeaderTextsLeaveTheirPlaceWhenEmptyAndTheHeadlineIsOneLine) {
    struct Case {
        std::string left, right;
    };
    for (const Case& c : {Case{"LEFT", "RIGHT"}, Case{"", "RIGHT"}, Case{"LEFT", ""}, Case{"", ""}}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(banner("Body", false, std::make_shared<Calls>(), c.left, c.right), {393, 600});
        scene.runUntilIdle();
        EXPECT_EQ(static_cast<bool>(scene.findText("LEFT")), !c.left.empty());
        EXPECT_EQ(static_cast<bool>(scene.findText("RIGHT")), !c.right.empty());
        const view::Rect card = scene.frameOf(scene.findIdentifier("banner_backdrop"));
        if (const view::Node* right = scene.findText("RIGHT")) {
            EXPECT_NEAR(scene.frameOf(right).maxX(), card.maxX() - 10, 0.5);  // at the trailing edge
        }
        const view::Node* headline =
            scene.findText("A headline far too long to fit on the one line that a banner gives it");
        ASSERT_TRUE(headline);
        EXPECT_EQ(view::textLayoutOf(*headline)->lineCount, 1);
        EXPECT_TRUE(view::textLayoutOf(*headline)->truncated);
    }
}

TEST(ZephrinMessageBannerTest, ATapRunsTheHostsActionAndTheMessageStaysAsTheHostSays) {
    platform::core::ManualMainQueue::installNew();
    auto calls = std::make_shared<Calls>();
    Scene scene(banner(lines(12), false, calls), {393, 600});
    scene.runUntilIdle();
    const double collapsed = scene.frameOf(scene.findIdentifier("banner_message")).height();
    scene.tap(scene.findIdentifier("banner_message"));
    EXPECT_EQ(calls->taps, 1);
    EXPECT_NEAR(scene.frameOf(scene.findIdentifier("banner_message")).height(), collapsed, 0.01);
    scene.drag(scene.findIdentifier("banner_message"), {0, -100});
    EXPECT_EQ(calls->dismissed, 1);
}

TEST(ZephrinMessageBannerTest, OnlyABannerBodyWithoutModifiersRegistersAsABanner) {
    platform::core::Console::Capture console;
    Zephrin zephrin(ZephrinBuilder::buildBlock(PaddedBanner{}, PlainBanner{}));
    EXPECT_EQ(zephrin.bannerNames(), std::vector<ZephrinPopupType>{zephrinPopupType<PlainBanner>()});
    EXPECT_TRUE(zephrin.promptNames().empty());
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "Could not add zephrin popup \"PaddedBanner\" because its body type does "
                                   "not match a valid zephrin popup type."}));
}
