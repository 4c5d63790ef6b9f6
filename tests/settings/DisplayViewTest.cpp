#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "settings/DisplayView.h"
#include "support/TempHome.h"

namespace view = platform::view;

TEST(DisplayViewTest, SeedsOnlyTheAbsentKeys) {
    struct Case {
        std::optional<bool> system;
        std::optional<double> step;
        std::vector<std::string> lines;
        bool systemAfter;
        double stepAfter;
    };
    const Case cases[] = {
        {std::nullopt,
         std::nullopt,
         {"fontSystemTextSize non esiste", "fontSliderValue non esiste", "dynamicTypeSize is not Accessible"},
         true,
         3},
        {false, std::nullopt, {"fontSliderValue non esiste", "dynamicTypeSize is not Accessible"}, false, 3},
        {std::nullopt, 0.0, {"fontSystemTextSize non esiste", "dynamicTypeSize is not Accessible"}, true, 0},
        {false, 0.0, {"dynamicTypeSize is not Accessible"}, false, 0},
    };
    for (const Case& c : cases) {
        testing_support::TempHome home;
        platform::core::ManualMainQueue::installNew();
        auto& defaults = platform::core::UserDefaults::standard();
        if (c.system) defaults.set("fontSystemTextSize", *c.system);
        if (c.step) defaults.set("fontSliderValue", *c.step);
        platform::core::Console::Capture console;
        view::testing::Scene scene(DisplayView{}, {393, 600});
        scene.runUntilIdle();
        EXPECT_EQ(console.lines(), c.lines);
        EXPECT_EQ(defaults.boolean("fontSystemTextSize"), c.systemAfter);
        EXPECT_EQ(scene.state<DisplayView>().layout->fontSliderValue.get(), float(c.stepAfter));
    }
}

TEST(DisplayViewTest, AnAccessibilitySizeIsLoggedTwice) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    platform::core::Console::Capture console;
    view::testing::Scene scene(view::View(DisplayView{}).environment([](view::EnvironmentValues& e) {
        e.dynamicTypeSize = view::DynamicTypeSize::accessibility2;
    }),
                               {393, 600});
    scene.runUntilIdle();
    auto lines = console.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "dynamicTypeSize is Accessible"), 2);
}

TEST(DisplayViewTest, TheSliderStoresWholeStepsAndIsOffWhileTheSystemSizeIsFollowed) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(DisplayView{}, {393, 600});
    scene.runUntilIdle();
    auto& layout = *scene.state<DisplayView>().layout;
    ASSERT_TRUE(layout.fontSystemTextSize.get());
    const auto* slider = scene.findIdentifier("display_slider");
    ASSERT_TRUE(slider);
    scene.drag(slider, {-400, 0});  // disabled: nothing moves
    EXPECT_EQ(layout.fontSliderValue.get(), 3.0f);

    const auto toggle = scene.findIdentifier("display_system_text_size")->visualFrame();
    scene.tapAt({toggle.origin.x + toggle.size.width - 20, toggle.origin.y + toggle.size.height / 2});
    scene.runUntilIdle();
    EXPECT_FALSE(layout.fontSystemTextSize.get());
    EXPECT_FALSE(platform::core::UserDefaults::standard().boolean("fontSystemTextSize"));
    scene.drag(scene.findIdentifier("display_slider"), {-400, 0});
    scene.runUntilIdle();
    EXPECT_EQ(layout.fontSliderValue.get(), 0.0f);
    const auto stored = platform::core::UserDefaults::standard().object("fontSliderValue");
    ASSERT_TRUE(stored);
    EXPECT_EQ(platform::core::UserDefaults::standard().doubleValue("fontSliderValue"), 0.0);
}

// The slider is drawn in the page's grey accent, greyed further (dimmed) while the system text
// size is followed and it cannot move; never in the platform's blue.
TEST(DisplayViewTest, TheSliderIsGreyedWhileTheSystemSizeIsFollowed) {
    testing_support::TempHome home;
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(DisplayView{}, {393, 600});
    scene.runUntilIdle();
    auto& layout = *scene.state<DisplayView>().layout;
    ASSERT_TRUE(layout.fontSystemTextSize.get());
    // On the track, between its start and the knob at the middle step.
    auto fill = [&] {
        const view::Rect slider = scene.frameOf(scene.findIdentifier("display_slider"));
        return Pixels(scene.graph()).at(slider.minX() + 16 + 10, slider.midY());
    };
    const int grey = 0x8E;  // the platform's grey, 8E8E93
    for (const bool system : {true, false}) {
        SCOPED_TRACE(system ? "the system size" : "the app's own step");
        layout.fontSystemTextSize = system;
        scene.runUntilIdle();
        const auto p = fill();
        EXPECT_LE(std::abs(p.r - p.b), 12) << p.r << " " << p.g << " " << p.b << ": grey, not blue";
        if (system)
            EXPECT_GT(p.r, grey + 20) << "greyed";
        else
            EXPECT_NEAR(p.r, grey, 8) << "the accent grey";
    }
}
