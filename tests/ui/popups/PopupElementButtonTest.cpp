// The prompt button: its corners by style, and the loading state that swaps
// the label for a white spinner, dims the fill and ignores taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "ui/popups/PopupElementButton.h"
#include "ui/popups/Zephrin.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

// A host whose flag says whether its button is loading.
struct Host {
    std::shared_ptr<int> taps;
    ZephrinCornerStyle corners = ZephrinCornerStyle::rounded;
    struct State : view::ViewState {
        view::State<bool> loading{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        return ZStack({Rectangle().fill(Color::black()),
                       View(PopupElementButton{"review_option_1", *state.loading, Color::white(),
                                               Color::black(), [taps = this->taps] { ++*taps; }, corners})
                           .padding(20)});
    }
};

}  // namespace

TEST(PopupElementButtonTest, LoadingShowsAWhiteSpinnerDimsTheFillAndIgnoresTaps) {
    platform::core::ManualMainQueue::installNew();
    auto taps = std::make_shared<int>(0);
    Scene scene(Host{taps}, {300, 90});
    scene.runUntilIdle();
    // The text is shown as given, though it is a key of the string tables.
    const view::Node* label = scene.findText("review_option_1");
    ASSERT_TRUE(label);
    const view::Rect fill = scene.frameOf(scene.findIdentifier("popup_button_fill"));
    EXPECT_NEAR(fill.height(), 50, 0.01);
    EXPECT_NEAR(fill.width(), 260, 0.01);
    EXPECT_TRUE(near(Pixels(scene.graph()).at(fill.minX() + 30, fill.midY()), 255, 255, 255));
    scene.tap(label);
    EXPECT_EQ(*taps, 1);

    scene.state<Host>().loading = true;
    scene.runUntilIdle();
    scene.advance(0.15);  // cross-fading: the label leaves while the spinner comes
    EXPECT_TRUE(scene.findText("review_option_1"));
    EXPECT_TRUE(scene.findIdentifier("popup_loading_indicator"));
    scene.advance(1);
    EXPECT_FALSE(scene.findText("review_option_1"));
    const view::Node* spinner = scene.findIdentifier("activity_indicator_animating");
    ASSERT_TRUE(spinner) << scene.dump();
    // The fill at 70 %, and the disabled button dimmed as the platform dims it.
    EXPECT_LT(Pixels(scene.graph()).at(fill.minX() + 30, fill.midY()).r, 200);
    scene.tap(scene.findIdentifier("popup_button_fill"));
    EXPECT_EQ(*taps, 1);

    scene.state<Host>().loading = false;
    scene.advance(1);
    ASSERT_TRUE(scene.findText("review_option_1"));
    EXPECT_FALSE(scene.findIdentifier("popup_loading_indicator"));
    scene.tap(scene.findText("review_option_1"));
    EXPECT_EQ(*taps, 2);
}

TEST(PopupElementButtonTest, CapsuleEndsAreSemicirclesAndSquaredCornersAreSharp) {
    struct Case {
        ZephrinCornerStyle style;
        double radius;
    };
    for (const Case c : {Case{ZephrinCornerStyle::squared, 0}, Case{ZephrinCornerStyle::rounded, 10},
                         Case{ZephrinCornerStyle::capsule, 25}}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(Host{std::make_shared<int>(0), c.style}, {300, 90});
        scene.runUntilIdle();
        EXPECT_EQ(PopupElementButton::cornerRadius(c.style), c.radius);
        const view::Rect fill = scene.frameOf(scene.findIdentifier("popup_button_fill"));
        Pixels pixels(scene.graph());
        // The corner pixel is white only when square; a capsule's end is still
        // dark 5 points in, where a 10-point corner has ended.
        EXPECT_EQ(near(pixels.at(fill.minX() + 0.5, fill.minY() + 0.5), 255, 255, 255, 40), c.radius == 0);
        EXPECT_EQ(near(pixels.at(fill.minX() + 3, fill.minY() + 3), 255, 255, 255, 60), c.radius < 25);
        EXPECT_TRUE(near(pixels.at(fill.minX() + 1, fill.midY()), 255, 255, 255, 40));  // mid-height: filled
    }
}
