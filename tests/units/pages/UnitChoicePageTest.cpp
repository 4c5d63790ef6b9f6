// The unit choice pages, mounted headless in a scene, against the devserver's
// unit operations.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/view/Text.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "units/UnitsTestSupport.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsDistanceView.h"
#include "units/pages/UnitsPrecipitationView.h"
#include "units/pages/UnitsPressureView.h"
#include "units/pages/UnitsTemperatureView.h"
#include "units/pages/UnitsTimeView.h"
#include "units/pages/UnitsWindView.h"

namespace view = platform::view;
using view::testing::Scene;
using namespace units_testing;

namespace {

struct Page {
    const char* name;
    std::function<view::View()> make;
    UnitCategory category;
    platform::observe::Published<bool> UserSettings::*flag;
};

const std::vector<Page> kPages = {
    {"temperature", [] { return view::View(UnitsTemperatureView{}); }, UnitCategory::temperature,
     &UserSettings::moveToUnitsViewTemperature},
    {"distance", [] { return view::View(UnitsDistanceView{}); }, UnitCategory::distance,
     &UserSettings::moveToUnitsViewDistance},
    {"pressure", [] { return view::View(UnitsPressureView{}); }, UnitCategory::pressure,
     &UserSettings::moveToUnitsViewPressure},
    {"time", [] { return view::View(UnitsTimeView{}); }, UnitCategory::time,
     &UserSettings::moveToUnitsViewTime},
    {"precipitation", [] { return view::View(UnitsPrecipitationView{}); }, UnitCategory::precipitation,
     &UserSettings::moveToUnitsViewPrecipitation},
    {"wind", [] { return view::View(UnitsWindView{}); }, UnitCategory::wind,
     &UserSettings::moveToUnitsViewWind},
};

bool holdsImage(const view::Node& node) {
    if (node.element().typeName() == "Image") return true;
    for (const auto& child : node.children())
        if (holdsImage(*child)) return true;
    return false;
}

class UnitChoicePageTest : public DevserverUnitsTest {
  protected:
    std::unique_ptr<Scene> mount(const Page& page) {
        auto scene = std::make_unique<Scene>(page.make().environmentObject(settings));
        scene->runUntilIdle();
        return scene;
    }

    // The options whose rows show the check mark, in row order.
    static std::vector<std::int64_t> marked(const Scene& scene, UnitCategory category) {
        std::vector<std::int64_t> out;
        for (const UnitOptionLabel& o : unitCategoryInfo(category).options) {
            const view::Node* row = scene.findIdentifier("unit_option_" + std::to_string(o.id));
            EXPECT_TRUE(row) << o.id;
            if (row && holdsImage(*row)) out.push_back(o.id);
        }
        return out;
    }

    static UnitChoicePage::State& pageState(const Scene& scene) { return scene.state<UnitChoicePage>(); }

    // Taps the row of `option` in the empty space between its label and its mark.
    static void tapRowSpace(Scene& scene, std::int64_t option) {
        const view::Node* row = scene.findIdentifier("unit_option_" + std::to_string(option));
        ASSERT_TRUE(row);
        view::Rect f = row->visualFrame();
        scene.tapAt({f.minX() + f.width() * 0.75, f.midY()});
    }

    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(UnitChoicePageTest, EachPageMarksTheStoredOptionOnceTheBackendHasAnswered) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        const UnitCategoryInfo& info = unitCategoryInfo(page.category);
        auto scene = mount(page);
        for (const UnitOptionLabel& o : info.options)
            EXPECT_TRUE(scene->findText(localizedString(o.labelKey, info.comment))) << o.labelKey;
        // The reply may already have come while the scene settled; until it has, nothing is marked.
        if (!*pageState(*scene).active) {
            EXPECT_TRUE(marked(*scene, page.category).empty()) << "no mark before the reply";
        }
        ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
        EXPECT_EQ(marked(*scene, page.category), (std::vector<std::int64_t>{info.defaultOption()}));
    }
}

TEST_F(UnitChoicePageTest, AConfirmedChoiceMovesTheMarkAndRaisesTheFlag) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.name);
        const UnitCategoryInfo& info = unitCategoryInfo(page.category);
        const std::int64_t last = info.options.back().id;
        auto scene = mount(page);
        ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));

        // A tap on the label and a tap on the row's empty space both select.
        scene->tap(scene->findText(localizedString(info.options.back().labelKey, info.comment)));
        EXPECT_EQ(marked(*scene, page.category), (std::vector<std::int64_t>{info.defaultOption()}))
            << "nothing moves before the reply";
        ASSERT_TRUE(until(*scene, [&] { return ((*settings).*page.flag).get(); }));
        EXPECT_EQ(marked(*scene, page.category), (std::vector<std::int64_t>{last}));

        ((*settings).*page.flag).set(false);
        tapRowSpace(*scene, info.defaultOption());
        ASSERT_TRUE(until(*scene, [&] { return ((*settings).*page.flag).get(); }));
        EXPECT_EQ(marked(*scene, page.category), (std::vector<std::int64_t>{info.defaultOption()}));
    }
}

TEST_F(UnitChoicePageTest, ARefusedChoiceKeepsThePageOpenWithTheMarkInPlace) {
    const Page& pressure = kPages[2];
    auto scene = mount(pressure);
    ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));

    testing_support::DevserverFault refused;
    refused.path = "/api/1_7/units_user_update.php";
    refused.body = R"({"response":0})";
    ASSERT_TRUE(devserver().setFault(refused));
    std::size_t before = requestCount(devserver(), refused.path);
    tapRowSpace(*scene, UnitOption::torr);
    ASSERT_TRUE(drainAfterRequests(*queue, devserver(), refused.path, before + 1));
    scene->runUntilIdle();
    EXPECT_EQ(marked(*scene, UnitCategory::pressure), (std::vector<std::int64_t>{UnitOption::millibar}));
    EXPECT_FALSE(settings->moveToUnitsViewPressure.get());
}

TEST_F(UnitChoicePageTest, AStoredChoiceOrAStatusTwoDecidesTheMark) {
    struct Case {
        const char* what;
        std::string reply;
        std::int64_t mark;
    };
    auto rowsWith = [](std::int64_t option) {
        // One pressure row with `option`, as the backend's units_user reply.
        return R"({"response":1,"id":[8],"id_user":[42],"unit_id":[2],"unit_name_en":["Pressure"],)"
               R"("unit_name_it":[""],"unit_name_es":[""],"unit_name_fr":[""],"unit_name_de":[""],"units_id":[)" +
               std::to_string(option) +
               R"(],"units_name_en":[""],"units_name_it":[""],"units_name_es":[""],"units_name_fr":[""],)"
               R"("units_name_de":[""],"last_update":[""]})";
    };
    const std::vector<Case> cases = {
        {"a stored torr", rowsWith(UnitOption::torr), UnitOption::torr},
        {"an option of another category", rowsWith(UnitOption::millimetres), UnitOption::millibar},
        {"status 2", R"({"response":2})", UnitOption::millibar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(devserver().setFault(replyBody(c.reply)));
        auto scene = mount(kPages[2]);
        ASSERT_TRUE(until(*scene, [&] { return *pageState(*scene).active; }));
        EXPECT_EQ(marked(*scene, UnitCategory::pressure), (std::vector<std::int64_t>{c.mark}));
        ASSERT_TRUE(devserver().clearFaults());
    }
}

TEST_F(UnitChoicePageTest, OptionTextsTakeTheStoredSizeStep) {
    struct Case {
        const char* what;
        std::optional<bool> systemTextSize;  // nothing stored when absent
        float step;
        view::DynamicTypeSize device;
        double points;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, 0, view::DynamicTypeSize::large, 14},
        {"step 3", false, 3, view::DynamicTypeSize::large, 17},
        {"step 6", false, 6, view::DynamicTypeSize::large, 23},
        {"a step between the steps", false, 2.5f, view::DynamicTypeSize::large, 0},
        {"the platform size", true, 6, view::DynamicTypeSize::large,
         view::Font::pointSize(view::TextStyle::body, view::DynamicTypeSize::large)},
        {"an accessibility size is capped", true, 0, view::DynamicTypeSize::accessibility3,
         view::Font::pointSize(view::TextStyle::body, view::DynamicTypeSize::xxxLarge)},
    };
    const std::string label = localizedString("precipitation_inch", "Precipitation");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.systemTextSize) {
            LayoutSettings stored;
            stored.fontSystemTextSize = *c.systemTextSize;
            stored.fontSliderValue = c.step;
        }
        Scene scene(view::View(UnitsPrecipitationView{}).environmentObject(settings));
        scene.setEnvironment([&](view::EnvironmentValues& e) { e.dynamicTypeSize = c.device; });
        scene.runUntilIdle();
        const view::Node* text = scene.findText(label);
        ASSERT_TRUE(text);
        auto layout = view::textLayoutOf(*text);
        ASSERT_TRUE(layout);
        EXPECT_DOUBLE_EQ(layout->fontSize, c.points);
    }
}

TEST_F(UnitChoicePageTest, OptionTextsAreBlackInLightAppearanceAndWhiteInDark) {
    struct Case {
        view::ColorScheme scheme;
        double level;  // red, green and blue alike
    };
    const std::string label = localizedString("precipitation_metric", "Precipitation");
    for (const Case& c : {Case{view::ColorScheme::light, 0}, Case{view::ColorScheme::dark, 1}}) {
        SCOPED_TRACE(c.level);
        Scene scene(view::View(UnitsPrecipitationView{}).environmentObject(settings));
        scene.setEnvironment([&](view::EnvironmentValues& e) { e.colorScheme = c.scheme; });
        scene.runUntilIdle();
        const view::Node* text = scene.findText(label);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->environment().foregroundColor(),
                  (view::Color::Components{c.level, c.level, c.level, 1}));
    }
}
