// The units settings page, mounted headless in a scene, against the
// devserver's unit operations.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Localization.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/Text.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "support/WholeTexts.h"
#include "units/UnitsTestSupport.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsView.h"

namespace view = platform::view;
using view::testing::Scene;
using namespace units_testing;

namespace {

std::string label(const char* key, const char* comment) {
    return localizedString(key, comment);
}

// The six value labels in row order, as the page shows them.
std::vector<std::string> defaultLabels() {
    return {label("temperature_celsius", "Temperature"),
            label("distance_kilometers", "Distance"),
            label("pressure_millibar", "Pressure"),
            label("precipitation_metric", "Precipitation"),
            label("time_24h", "Time"),
            label("wind_kmh", "Wind")};
}

// A units_user reply with status 1 and one row per (category, option).
std::string replyWith(const std::vector<std::pair<int, int>>& choices) {
    std::string id, user, unit, units, texts;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const char* sep = i ? "," : "";
        id += sep + std::to_string(i + 1);
        user += sep + std::string("42");
        unit += sep + std::to_string(choices[i].first);
        units += sep + std::to_string(choices[i].second);
        texts += sep + std::string("\"\"");
    }
    std::string body = R"({"response":1,"id":[)" + id + R"(],"id_user":[)" + user + R"(],"unit_id":[)" +
                       unit + R"(],"units_id":[)" + units + "]";
    for (const char* key :
         {"unit_name_en", "unit_name_it", "unit_name_es", "unit_name_fr", "unit_name_de", "units_name_en",
          "units_name_it", "units_name_es", "units_name_fr", "units_name_de", "last_update"})
        body += ",\"" + std::string(key) + "\":[" + texts + "]";
    return body + "}";
}

class UnitsViewTest : public DevserverUnitsTest {
  protected:
    // The page in a navigation stack, as the settings tab pushes it.
    std::unique_ptr<Scene> mount() {
        auto scene = std::make_unique<Scene>(
            view::NavigationView(view::View(UnitsView{}).navigationTitle(std::string("Units")))
                .environmentObject(settings));
        scene->runUntilIdle();
        return scene;
    }

    // Only while the page is on show; the state stays valid while a choice page covers it.
    static UnitsView::State& pageState(const Scene& scene) { return scene.state<UnitsView>(); }

    static std::vector<std::string> labels(UnitsView::State& state) {
        std::vector<std::string> out;
        for (const UnitsView::Row& row : UnitsView::rows) out.push_back(*(state.*row.label));
        return out;
    }
    static std::vector<std::string> labels(const Scene& scene) { return labels(pageState(scene)); }

    static std::string nameOf(const UnitsView::Row& row) {
        return label(unitCategoryInfo(row.category).nameKey.data(), "CustomizationsView");
    }
    static std::string titleOf(const UnitsView::Row& row) {
        const UnitCategoryInfo& info = unitCategoryInfo(row.category);
        return localizedString(info.titleKey, info.comment);
    }

    static bool showsAll(const Scene& scene, const std::vector<std::string>& texts) {
        for (const auto& t : texts)
            if (!scene.findText(t)) return false;
        return true;
    }

    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(UnitsViewTest, TheRowsWaitWithProgressIndicatorsUntilTheFirstAnswer) {
    auto scene = mount();
    for (const UnitsView::Row& row : UnitsView::rows)
        EXPECT_TRUE(scene->findText(nameOf(row))) << nameOf(row);
    EXPECT_EQ(scene->findAll("NavigationLink").size(), UnitsView::rows.size());
    EXPECT_TRUE(scene->findIdentifier("progress"));
    EXPECT_FALSE(scene->findText(defaultLabels()[0]));

    ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
    EXPECT_FALSE(scene->findIdentifier("progress"));
    EXPECT_TRUE(showsAll(*scene, defaultLabels()));
}

TEST_F(UnitsViewTest, TheLabelsFollowTheStatusAndTheStoredOptions) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> labels;
    };
    auto expected = defaultLabels();
    auto stored = expected;
    stored[0] = label("temperature_fahrenheit", "Temperature");
    stored[4] = label("time_12h", "Time");
    const std::vector<Case> cases = {
        // Fahrenheit and the 12-hour clock; a distance option in the pressure row counts as its default.
        {"status 1", replyWith({{1, 2}, {2, 10}, {3, 10}, {4, 16}, {5, 13}, {6, 14}}), stored},
        {"status 1 without rows", replyWith({}), expected},
        {"status 2", R"({"response":2})", expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(devserver().setFault(replyBody(c.reply)));
        auto scene = mount();
        ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
        EXPECT_EQ(labels(*scene), c.labels);
        EXPECT_TRUE(showsAll(*scene, c.labels));
        ASSERT_TRUE(devserver().clearFaults());
    }
}

TEST_F(UnitsViewTest, EachRowPushesItsChoicePageWithItsTitleAndTheBackControlPopsIt) {
    auto scene = mount();
    UnitsView::State& page = pageState(*scene);
    for (const UnitsView::Row& row : UnitsView::rows) {
        SCOPED_TRACE(nameOf(row));
        // The whole row opens the page, the gap between name and value included.
        const view::Node* link = scene->findIdentifier(unitCategoryInfo(row.category).nameKey);
        ASSERT_TRUE(link);
        const view::Rect frame = link->visualFrame();
        scene->tapAt({frame.midX(), frame.midY()});
        EXPECT_TRUE(*(page.*row.isActive));
        ASSERT_TRUE(scene->find<UnitChoicePage>());
        // The page of the row's own category, under its title.
        for (const UnitOptionLabel& option : unitCategoryInfo(row.category).options)
            EXPECT_TRUE(scene->findIdentifier("unit_option_" + std::to_string(option.id))) << option.id;
        EXPECT_TRUE(scene->findText(titleOf(row)));
        EXPECT_FALSE(scene->find<UnitsView>());  // covered

        ASSERT_TRUE(scene->goBack());
        EXPECT_FALSE(*(page.*row.isActive));
        EXPECT_FALSE(scene->find<UnitChoicePage>());
        EXPECT_TRUE(scene->findText(nameOf(row)));
    }
}

TEST_F(UnitsViewTest, AConfirmedChoicePopsItsPageAndTheLabelFollowsOnReturn) {
    auto scene = mount();
    ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
    UnitsView::State& page = pageState(*scene);

    scene->tap(scene->findText(label("units_pressure", "CustomizationsView")));
    scene->runUntilIdle();
    EXPECT_TRUE(*page.isActivePressure);
    ASSERT_TRUE(scene->find<UnitChoicePage>());
    ASSERT_TRUE(until(*scene, [&] { return *scene->state<UnitChoicePage>().active; }));

    // A flag published as false pops nothing.
    settings->moveToUnitsViewPressure = false;
    scene->runUntilIdle();
    EXPECT_TRUE(scene->find<UnitChoicePage>());

    scene->tap(scene->findText(label("pressure_torr", "Pressure")));
    const std::string torr = label("pressure_torr", "Pressure");
    ASSERT_TRUE(until(*scene, [&] { return !scene->find<UnitChoicePage>() && labels(page)[2] == torr; }));
    EXPECT_FALSE(*page.isActivePressure);
    EXPECT_FALSE(settings->moveToUnitsViewPressure.get());
    EXPECT_TRUE(scene->findText(torr));
}

TEST_F(UnitsViewTest, AFlagRaisedAfterGoingBackIsClearedAgain) {
    auto scene = mount();
    UnitsView::State& page = pageState(*scene);
    scene->tap(scene->findText(label("units_time", "CustomizationsView")));
    ASSERT_TRUE(scene->find<UnitChoicePage>());
    ASSERT_TRUE(scene->goBack());

    // The reply of an update sent before going back arrives now.
    settings->moveToUnitsViewTime = true;
    scene->runUntilIdle();
    EXPECT_FALSE(settings->moveToUnitsViewTime.get());
    EXPECT_FALSE(*page.isActiveTime);
    EXPECT_FALSE(scene->find<UnitChoicePage>());
    EXPECT_TRUE(scene->findText(label("units_time", "CustomizationsView")));
}

TEST_F(UnitsViewTest, AFailedFetchOnReturnKeepsTheLabels) {
    auto scene = mount();
    ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
    const auto shown = labels(*scene);

    testing_support::DevserverFault refused;
    refused.path = "/api/1_7/units_user.php";
    refused.body = R"({"response":0})";
    ASSERT_TRUE(devserver().setFault(refused));
    std::size_t before = requestCount(devserver(), refused.path);
    // Open the wind page and go back.
    scene->tap(scene->findText(label("units_wind", "CustomizationsView")));
    scene->runUntilIdle();
    ASSERT_TRUE(scene->find<UnitChoicePage>());
    ASSERT_TRUE(scene->goBack());
    scene->runUntilIdle();
    ASSERT_TRUE(drainAfterRequests(*queue, devserver(), refused.path, before + 2));
    scene->runUntilIdle();
    EXPECT_EQ(labels(*scene), shown);
    EXPECT_FALSE(scene->findIdentifier("progress"));
    EXPECT_TRUE(showsAll(*scene, shown));
}

TEST_F(UnitsViewTest, NamesAndValuesTakeTheStoredSizeStep) {
    {
        LayoutSettings stored;
        stored.fontSystemTextSize = false;
        stored.fontSliderValue = 3;
    }
    auto scene = mount();
    ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
    for (const std::string& text : {label("units_wind", "CustomizationsView"), defaultLabels()[5]}) {
        SCOPED_TRACE(text);
        const view::Node* node = scene->findText(text);
        ASSERT_TRUE(node);
        EXPECT_DOUBLE_EQ(view::textLayoutOf(*node)->fontSize, 17);
    }
}

TEST_F(UnitsViewTest, EveryLabelShowsWholeInEveryLanguageAtTheDefaultAndTheLargestTextSize) {
    auto& defaults = platform::core::UserDefaults::standard();
    defaults.set("fontSystemTextSize", false);
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        platform::core::Localization::shared().setLanguage(language);
        for (const double step : {3.0, 6.0}) {
            SCOPED_TRACE(std::string(language) + " at step " + std::to_string(int(step)));
            defaults.set("fontSliderValue", step);
            auto scene = mount();
            ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
            EXPECT_TRUE(showsAll(*scene, defaultLabels()));
            EXPECT_EQ(testing_support::brokenTexts(*scene), std::vector<std::string>{});
            // Beside its name at the default step, under it at the largest.
            const auto nameFrame = scene->frameOf(scene->findText(label("units_wind", "CustomizationsView")));
            const auto valueFrame = scene->frameOf(scene->findText(defaultLabels()[5]));
            if (step == 6.0)
                EXPECT_GE(valueFrame.minY(), nameFrame.maxY());
            else
                EXPECT_GT(valueFrame.minX(), nameFrame.maxX());
        }
    }
    platform::core::Localization::shared().setLanguage("");
    defaults.removeObject("fontSliderValue");
    defaults.removeObject("fontSystemTextSize");
}
