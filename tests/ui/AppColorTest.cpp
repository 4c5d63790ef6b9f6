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

TEST(AppColorTest, HexTakesTheLowest24BitsAndPassesTheOpacityOn) {
    struct Case {
        std::uint64_t hex;
        double red, green, blue;
    };
    for (const Case c :
         {Case{0x000000, 0, 0, 0}, Case{0xFFFFFF, 1, 1, 1},
          Case{0x3B4B53, 59 / 255.0, 75 / 255.0, 83 / 255.0},
          Case{0xFF0000003B4B53ull, 59 / 255.0, 75 / 255.0, 83 / 255.0}, Case{0x1000000, 0, 0, 0}}) {
        const auto color = AppColor::hex(c.hex, 0.4).resolve(ColorScheme::light);
        EXPECT_DOUBLE_EQ(color.red, c.red) << std::hex << c.hex;
        EXPECT_DOUBLE_EQ(color.green, c.green);
        EXPECT_DOUBLE_EQ(color.blue, c.blue);
        EXPECT_DOUBLE_EQ(color.alpha, 0.4);
    }
    EXPECT_EQ(AppColor::hex(0xABCDEF12345678ull, 1), AppColor::hex(0x345678, 1));
}

TEST(AppColorTest, TheNamedBluesAndTheRandomColour) {
    const auto royal = AppColor::royalBlue().resolve(ColorScheme::light);
    EXPECT_EQ(royal, (Color::Components{51 / 255.0, 117 / 255.0, 239 / 255.0, 1}));
    const auto midnight = AppColor::midnightBlue().resolve(ColorScheme::dark);
    EXPECT_EQ(midnight, (Color::Components{15 / 255.0, 2 / 255.0, 76 / 255.0, 1}));
    bool differ = false;
    const auto first = AppColor::random().resolve(ColorScheme::light);
    for (int i = 0; i < 20; ++i) {
        const auto c = AppColor::random().resolve(ColorScheme::light);
        for (const double v : {c.red, c.green, c.blue}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
        EXPECT_EQ(c.alpha, 1);
        differ = differ || !(c == first);
    }
    EXPECT_TRUE(differ);
}

TEST(AppColorTest, LighterColoursAddToEachComponentWithinOneAndKeepTheOpacity) {
    struct Case {
        Color color;
        Color::Components expected;
    };
    for (const Case& c : {Case{Color::white(), {1, 1, 1, 1}}, Case{Color::black(), {0.15, 0.15, 0.15, 1}},
                          Case{Color::rgb(0.2, 0.9, 0.5, 0.5), {0.35, 1, 0.65, 0.5}}}) {
        const auto lighter = colorComponents(lighterColor(c.color, 0.15));
        EXPECT_NEAR(lighter.red, c.expected.red, 1e-12);
        EXPECT_NEAR(lighter.green, c.expected.green, 1e-12);
        EXPECT_NEAR(lighter.blue, c.expected.blue, 1e-12);
        EXPECT_EQ(lighter.alpha, c.expected.alpha);
    }
    // A negative amount darkens, down to 0.
    EXPECT_EQ(colorComponents(lighterColor(Color::rgb(0.1, 0.5, 1), -0.2)),
              (Color::Components{0, 0.3, 0.8, 1}));
}
