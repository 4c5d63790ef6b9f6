// The app's own colours: the adaptive text colour follows the appearance.

#include <gtest/gtest.h>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "ui/AppColor.h"

namespace view = platform::view;
using view::Color;
using view::ColorScheme;

TEST(AppColorTest, AdaptiveTextIsBlackInLightAndWhiteInDark) {
    const Color text = AppColor::adaptiveText();
    EXPECT_TRUE(text.isAdaptive());
    EXPECT_EQ(text.resolve(ColorScheme::light), (Color::Components{0, 0, 0, 1}));
    EXPECT_EQ(text.resolve(ColorScheme::dark), (Color::Components{1, 1, 1, 1}));
}

TEST(AppColorTest, NamedAndHexColours) {
    const auto card = AppColor::hex(0x3B4B53, 1).resolve(ColorScheme::light);
    EXPECT_DOUBLE_EQ(card.red, 59 / 255.0);
    EXPECT_DOUBLE_EQ(card.green, 75 / 255.0);
    EXPECT_DOUBLE_EQ(card.blue, 83 / 255.0);
    const auto blue = AppColor::ceruleanBlue().resolve(ColorScheme::dark);
    EXPECT_DOUBLE_EQ(blue.red, 39 / 255.0);
    EXPECT_DOUBLE_EQ(blue.green, 158 / 255.0);
    EXPECT_DOUBLE_EQ(blue.blue, 206 / 255.0);
}

TEST(AppColorTest, ATextShowingItFollowsAChangeOfAppearanceWithoutARebuild) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(view::Text(std::string("Label")).foregroundColor(AppColor::adaptiveText()),
                               {200, 100});
    scene.runUntilIdle();
    const view::Node* text = scene.findText("Label");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->environment().foregroundColor(), (Color::Components{0, 0, 0, 1}));

    scene.setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = ColorScheme::dark; });
    scene.runUntilIdle();
    EXPECT_EQ(scene.findText("Label"), text);  // the same node, now drawn white
    EXPECT_EQ(text->environment().foregroundColor(), (Color::Components{1, 1, 1, 1}));
}
