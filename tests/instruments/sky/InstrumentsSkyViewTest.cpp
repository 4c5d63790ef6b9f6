// The sky tile: the condition's icon and text by the day flag, and the visibility line in the
// user's distance unit.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/sky/InstrumentsSkyView.h"
#include "platform/core/Localization.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Text.h"
#include "state/LayoutSettings.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

std::string visibilityLine(const std::string& value, const char* unit) {
    return view::localizedText("weather_components_instruments_sky_visibility") + " " + value + " " + unit;
}

class InstrumentsSkyViewTest : public instruments_testing::InstrumentTest {
  protected:
    std::unique_ptr<Scene> mount(const std::string& isDay, const std::string& visibility,
                                 const std::string& code, bool loaded = true) {
        auto scene = std::make_unique<Scene>(view::View(InstrumentsSkyView{loaded,
                                                                           1,
                                                                           2,
                                                                           0,
                                                                           "21",
                                                                           "19",
                                                                           {},
                                                                           1,
                                                                           "components_components_sky.png",
                                                                           "Sky",
                                                                           isDay,
                                                                           visibility,
                                                                           code,
                                                                           "06:12",
                                                                           "18:47"})
                                                 .frame(175, 320),
                                             view::Size{175, 320});
        scene->runUntilIdle();
        return scene;
    }
};

}  // namespace

TEST_F(InstrumentsSkyViewTest, TheVisibilityLineFollowsTheDistanceUnit) {
    using units_testing::unitRow;
    struct Case {
        const char* visibility;
        UnitRows rows;
        std::string line;
    };
    for (const Case& c :
         {Case{"9.6", {unitRow(0, 0, 0)}, visibilityLine("10", "km")},
          Case{"9.6", {unitRow(30, 3, 10)}, visibilityLine("10", "km")},
          Case{"10", {unitRow(30, 3, 11)}, visibilityLine("6.2", "mi")},
          Case{"0", {unitRow(30, 3, 11)}, visibilityLine("0.0", "mi")}, Case{"10", {unitRow(30, 3, 12)}, ""},
          Case{"", {unitRow(0, 0, 0)}, visibilityLine("-", "km")},
          Case{"-1", {unitRow(30, 3, 11)}, visibilityLine("-", "mi")},
          Case{"ten", {unitRow(30, 3, 10)}, visibilityLine("-", "km")}}) {
        SCOPED_TRACE(c.visibility);
        EXPECT_EQ(InstrumentsSkyView::visibilityText(c.visibility, c.rows), c.line);
    }
}

TEST_F(InstrumentsSkyViewTest, TheConditionFollowsTheDayFlagAndTheCode) {
    struct Case {
        const char *isDay, *code, *icon, *conditionKey;
    };
    for (const Case& c : {Case{"1", "113", "1000_day", "condition_code_1000_day"},
                          Case{"0", "113", "1000_night", "condition_code_1000_night"},
                          Case{"", "176", "1063_night", "condition_code_1063_night"},
                          Case{"yes", "176", "1063_night", "condition_code_1063_night"},
                          Case{"1", "999", "0000", "condition_code_0000_day"},
                          Case{"1", "", "0000", "condition_code_0000_day"}}) {
        SCOPED_TRACE(std::string(c.isDay) + "/" + c.code);
        auto scene = mount(c.isDay, "10", c.code);
        const auto& state = scene->state<InstrumentsSkyView>();
        EXPECT_EQ(*state.icon, c.icon);
        EXPECT_EQ(*state.condition, view::localizedText(c.conditionKey));
    }
    storeUnit(3, 11);
    auto scene = mount("1", "10", "116");
    EXPECT_EQ(*scene->state<InstrumentsSkyView>().vis, visibilityLine("6.2", "mi"));
    EXPECT_TRUE(scene->find("Circle")) << "the green dot";
    scene->writePNG(instruments_testing::snapshotPath("sky-tile.png"));
}

TEST_F(InstrumentsSkyViewTest, WhileLoadingTheHeaderStaysLegibleAndATapOpensThePage) {
    auto scene = std::make_unique<Scene>(
        view::NavigationStack(
            view::View(InstrumentsSkyView{
                           false, 1, 2, 0, "21", "19", {}, 1, "", "", "1", "10", "113", "06:12", "18:47"})
                .frame(175, 320)),
        view::Size{393, 852});
    scene->runUntilIdle();
    const auto* title = scene->findText(view::localizedText("components_sky"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->environment().redactedPlaceholder);
    scene->writePNG(instruments_testing::snapshotPath("sky-tile-loading.png"));
    scene->tap(scene->find<InstrumentsSkyView>());
    scene->runAnimations();
    ASSERT_TRUE(scene->find<InstrumentsSkyDetailView>());
    EXPECT_FALSE(*scene->state<InstrumentsSkyDetailView>().isWeatherLoaded);
}

// At the largest text step a long condition shows whole, on two lines if need be, in the card's
// width on the phone: the icon gives up the room the text needs.
TEST_F(InstrumentsSkyViewTest, ALongConditionShowsWholeAtTheLargestStep) {
    platform::core::Localization::shared().setLanguage("it");
    {
        LayoutSettings settings;
        settings.fontSystemTextSize = false;
        settings.fontSliderValue = 6;
    }
    for (const char* code : {"116", "176", "353"}) {
        SCOPED_TRACE(code);
        auto scene = std::make_unique<Scene>(view::View(InstrumentsSkyView{true,
                                                                           1,
                                                                           2,
                                                                           0,
                                                                           "21",
                                                                           "19",
                                                                           {},
                                                                           1,
                                                                           "components_components_sky.png",
                                                                           "Sky",
                                                                           "1",
                                                                           "10",
                                                                           code,
                                                                           "06:12",
                                                                           "18:47"})
                                                 .frame(176.5, 320),
                                             view::Size{176.5, 320});
        scene->runUntilIdle();
        const std::string condition = *scene->state<InstrumentsSkyView>().condition;
        const view::Node* text = scene->findText(condition);
        ASSERT_TRUE(text) << condition;
        const auto layout = view::textLayoutOf(*text);
        EXPECT_FALSE(layout->truncated) << condition << " at scale " << layout->scale;
        EXPECT_GE(layout->scale, 0.5);
        EXPECT_LE(scene->frameOf(text).maxY(), 320);
    }
    platform::core::Localization::shared().setLanguage("");
}
