// Pages pushed from the weather tab, against the devserver: a successful Add in the component
// picker sends the tab back to its loading state, which takes the picker's link away, and with it
// the picker; the customisation hub keeps its pages while the user works in them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "customizations/CustomizationsView.h"
#include "dashboard/WeatherView.h"
#include "editing/AddComponentsView.h"
#include "platform/view/testing/Scene.h"
#include "settings/DisplayView.h"
#include "state/LocalizedString.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"
#include "tests/location/LocationTestSupport.h"

using namespace dashboard_testing;
namespace view = platform::view;

namespace {

std::vector<std::int64_t> numbersIn(const std::string& json, const std::string& key) {
    std::smatch match;
    std::vector<std::int64_t> out;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\"\\s*:\\s*\\[([^\\]]*)\\]"))) return out;
    std::stringstream list(match[1].str());
    for (std::string item; std::getline(list, item, ',');) out.push_back(std::stoll(item));
    return out;
}

class WeatherViewPushedPagesTest : public WeatherScreenTest {
  protected:
    void SetUp() override {
        WeatherScreenTest::SetUp();
        sensors.position->setStatus(4);
    }
    void TearDown() override {
        scene.reset();
        WeatherScreenTest::TearDown();
    }

    // Takes the card `card` off the device position's dashboard on the backend.
    void removeDeviceCard(std::int64_t card) {
        const std::string catalogue = backend("components", "os=iOS");
        const auto cards = numbersIn(catalogue, "components_id");
        const auto kinds = numbersIn(catalogue, "components_id_component");
        ASSERT_EQ(cards.size(), kinds.size());
        const auto at = std::find(cards.begin(), cards.end(), card) - cards.begin();
        ASSERT_LT(std::size_t(at), cards.size());
        ASSERT_NE(backend("components_delete",
                          "id_user=" + std::to_string(idUser) + "&id_location=0&id_component=" +
                              std::to_string(kinds[at]) + "&id_components=" + std::to_string(card))
                      .find("\"response\":1"),
                  std::string::npos);
    }
    bool settle(const std::function<bool()>& done) {
        return drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    // The pages on the tab's navigation stack above its root.
    std::size_t pushedPages() { return scene->find("NavigationStack")->children().size() - 1; }
    void tapTile(std::int64_t kind) {
        const std::string identifier = "add_components_tile_" + std::to_string(kind);
        const view::Node* tile = scene->findIdentifier(identifier);
        ASSERT_TRUE(tile) << scene->dump();
        const view::Node* list = scene->find("ScrollView");
        scene->setScrollOffset(list,
                               {0, std::max(0.0, tile->frame().origin.y - list->frame().origin.y - 200)});
        scene->runUntilIdle();
        scene->tap(scene->findIdentifier(identifier));
        scene->runUntilIdle();
    }

    void mountTab() {
        scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(WeatherView{}).environmentObject(store).environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        tab = scene->state<WeatherView>().screen.get();
        // The device's position, as its sensor gives it: the picker sends it with what it adds.
        auto manager = scene->state<WeatherView>().locationManager.get();
        manager->currentLat = std::string("45.4642");
        manager->currentLon = std::string("9.19");
        manager->currentCity = std::string("Milan");
        scene->runUntilIdle();
        ASSERT_TRUE(settle([&] {
            return tab->userComponentsLoaded.get() == 1 && scene->findIdentifier("weather_add_components");
        }));
    }

    location_testing::FakeSensors sensors;
    std::shared_ptr<WeatherScreen> tab;
    std::unique_ptr<view::testing::Scene> scene;
};

}  // namespace

TEST_F(WeatherViewPushedPagesTest, ASuccessfulAddTakesThePickerAwayWithTheTabsReload) {
    removeDeviceCard(24);
    mountTab();

    scene->tap(scene->findIdentifier("weather_add_components"));
    ASSERT_TRUE(settle([&] {
        const view::Node* picker = scene->find<AddComponentsView>();
        if (!picker) return false;
        const auto& s = *view::componentState<AddComponentsView>(*picker);
        return *s.componentsLoaded == 1 && !s.userComponents->empty();
    }));
    tapTile(24);
    const std::size_t before = logSize();
    scene->tap(scene->findIdentifier("add_components_add"));
    // The tab reloads onto the device position, and the picker is gone with the link it came from.
    ASSERT_TRUE(settle([&] {
        return !scene->find<AddComponentsView>() && tab->userComponentsLoaded.get() == 1;
    })) << devserver().requestLog().substr(before)
        << " status " << tab->userComponentsLoaded.get() << " pages " << pushedPages();
    EXPECT_EQ(countSince(before, "components_local_add"), 1u);
    EXPECT_EQ(pushedPages(), 0u);
    EXPECT_FALSE(*scene->state<WeatherView>().showsPicker);

    // The link opens one picker again.
    scene->tap(scene->findIdentifier("weather_add_components"));
    EXPECT_TRUE(scene->find<AddComponentsView>());
    EXPECT_EQ(pushedPages(), 1u);
}

TEST_F(WeatherViewPushedPagesTest, TheHubKeepsItsPagesAfterAnEditAndHandsTheRefreshOnWhenLeft) {
    mountTab();
    scene->tap(scene->findIdentifier("weather_customizations"));
    ASSERT_TRUE(scene->find<CustomizationsView>());
    settings->updateDashboardFromInterface = true;  // as an editor does after a change
    // Opening another of the hub's pages keeps the user there: the tab behind does not reload yet.
    scene->tap(scene->findText(localizedString("customizations_display", "CustomizationsView")));
    ASSERT_TRUE(scene->find<DisplayView>());
    testing_support::drainFor(*queue, std::chrono::milliseconds(300));
    scene->runUntilIdle();
    EXPECT_TRUE(scene->find<DisplayView>());
    EXPECT_FALSE(*settings->updateDashboard);
    EXPECT_EQ(tab->userComponentsLoaded.get(), 1);
    ASSERT_TRUE(scene->goBack());
    ASSERT_TRUE(scene->find<CustomizationsView>());
    // Leaving the hub hands the editors' change on: the tab reloads.
    const std::size_t before = logSize();
    ASSERT_TRUE(scene->goBack());
    EXPECT_TRUE(settle(
        [&] { return countSince(before, "components_user") >= 1 && tab->userComponentsLoaded.get() == 1; }));
    EXPECT_FALSE(*settings->updateDashboardFromInterface);
    EXPECT_EQ(pushedPages(), 0u);
}
