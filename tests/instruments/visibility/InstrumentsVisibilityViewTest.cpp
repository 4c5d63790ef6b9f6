// The visibility tile: its number in the stored distance unit and its class, the no-data state,
// the placeholders while loading, and the way to the visibility page.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/InstrumentTile.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

class InstrumentsVisibilityViewTest : public instruments_testing::InstrumentTest {
  protected:
    std::unique_ptr<Scene> mount(const std::string& visibility, bool loaded = true) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(
                view::View(InstrumentsVisibilityView{
                               loaded, 1, 2, 0, "components_components_visibility.png", "Visibility", "1",
                               visibility,
                               instruments_testing::tenDays([](int, int, Hourly& h) { h.visibility = 10; }),
                               0})
                    .frame(175, 320)),
            view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    static std::string visibilityClass(int n) {
        return view::localizedText("weather_components_instruments_sky_visibility_" + std::to_string(n));
    }
};

}  // namespace

TEST_F(InstrumentsVisibilityViewTest, TheClassFollowsTheKilometresAndTheNumberTheStoredUnit) {
    struct Case {
        std::int64_t option;  // 0: nothing stored
        const char* visibility;
        const char* value;
        int visibilityClass;  // 0: none
    };
    for (const Case c :
         {Case{0, "10", "10 km", 4}, Case{0, "15", "15 km", 5}, Case{0, "14.9", "15 km", 4},
          Case{0, "3.99", "4 km", 2}, Case{0, "0.5", "0 km", 1}, Case{0, "0", "0 km", 1},
          Case{10, "10", "10 km", 4}, Case{11, "10", "6.2 mi", 4}, Case{11, "20", "12.4 mi", 5},
          Case{0, "-1", "- km", 0}, Case{0, "-3.5", "- km", 0}, Case{0, "abc", "- km", 0},
          Case{0, "", "- km", 0}, Case{11, "-1", "- mi", 0}, Case{4, "10", "", 4}}) {
        SCOPED_TRACE(c.visibility + std::string(" option ") + std::to_string(c.option));
        testing_support::TempHome home;
        DatabaseViewModel tables;
        if (c.option) storeUnit(3, c.option);
        auto scene = mount(c.visibility);
        const auto& state = scene->state<InstrumentsVisibilityView>();
        EXPECT_EQ(*state.vis, c.value);
        EXPECT_EQ(*state.vis_desc, c.visibilityClass ? visibilityClass(c.visibilityClass) : "");
    }
}

TEST_F(InstrumentsVisibilityViewTest, ANewReadingReplacesTheClassOfTheEarlierOne) {
    auto scene = mount("12");
    EXPECT_EQ(*scene->state<InstrumentsVisibilityView>().vis_desc, visibilityClass(4));
    scene->graph().setRoot(view::NavigationStack(
        view::View(InstrumentsVisibilityView{true, 1, 2, 0, "", "", "1", "-1", {}, 0}).frame(175, 320)));
    scene->runUntilIdle();
    const auto& state = scene->state<InstrumentsVisibilityView>();
    EXPECT_EQ(*state.vis, "- km");
    EXPECT_EQ(*state.vis_desc, "");
}

TEST_F(InstrumentsVisibilityViewTest, WhileLoadingOnlyTheHeaderIsLegible) {
    auto scene = mount("12", false);
    const auto* title = scene->findText(view::localizedText("components_visibility"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->environment().redactedPlaceholder);
    EXPECT_TRUE(scene->findText(instrument_tile::keepingUnits("12 km"))->environment().redactedPlaceholder);
    EXPECT_TRUE(scene->findText(visibilityClass(4))->environment().redactedPlaceholder);
    scene->writePNG(instruments_testing::snapshotPath("visibility-tile-loading.png"));
    auto loaded = mount("12");
    EXPECT_FALSE(loaded->findText(instrument_tile::keepingUnits("12 km"))->environment().redactedPlaceholder);
    loaded->writePNG(instruments_testing::snapshotPath("visibility-tile.png"));
}

TEST_F(InstrumentsVisibilityViewTest, ATapOpensTheVisibilityPageUnderTheCardsName) {
    auto scene = mount("12");
    scene->tap(scene->findText(instrument_tile::keepingUnits("12 km")));
    scene->runAnimations();
    ASSERT_TRUE(scene->find<InstrumentsVisibilityDetailView>()) << scene->dump();
    EXPECT_TRUE(scene->findText(view::localizedText("components_visibility")));
    EXPECT_TRUE(scene->findIdentifier("day_chip_0"));
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_visibility_detail_section_about_1")));
    // The page's texts, then the navigation bar's (back to the page, the title).
    EXPECT_EQ(
        scene->texts(scene->find("Form")),
        (std::vector<std::string>{view::localizedText("instruments_visibility_detail_about"), "",
                                  view::localizedText("instruments_visibility_detail_about_text"), "",
                                  view::localizedText("components_visibility"),
                                  view::localizedText("instruments_visibility_detail_section_about_1")}));
}
