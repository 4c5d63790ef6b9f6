// The dashboard map card and the full-screen map page over the recording map engine: which
// layer each shows, what the page records in the app state and how the card follows it.
#include <gtest/gtest.h>

#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentView.h"
#include "maps/WeatherMapViews.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/map/testing/RecordingMapEngine.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "state/Store.h"
#include "support/TempHome.h"

namespace {

using platform::core::ManualMainQueue;
using platform::core::Settings;
using platform::core::UserDefaults;
using platform::map::testing::RecordingMapEngine;
using platform::view::localizedText;
using platform::view::NavigationView;
using platform::view::View;
using platform::view::testing::Scene;

class MapsCurrentViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        engine = RecordingMapEngine::install();
        Settings::set("MAP_TOKEN", "map-token");
        Settings::set("MAP_BASE_STYLE_URL", "http://maps.test/styles/");
        Settings::set("OPENWEATHERMAP_BASE_URL", "http://tiles.test");
        Settings::set("OPENWEATHERMAP_KEY", "0123456789abcdef0123456789abcdef");
    }
    void TearDown() override { platform::map::MapEngine::install(nullptr); }

    // The app state as a new launch reads it, after `layer` was stored (none: nothing stored).
    std::shared_ptr<Store> storeWith(std::optional<std::int64_t> layer) {
        if (layer) UserDefaults::standard().set("mapsCurrentDefaultLayer", *layer);
        return std::make_shared<Store>();
    }
    std::unique_ptr<Scene> page(const std::shared_ptr<Store>& store) {
        auto scene = std::make_unique<Scene>(
            View(NavigationView(View(MapsCurrentDetailView("45.4642", "9.19")))).environmentObject(store),
            platform::view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    // Opens the layer menu and chooses the option of `nameKey`.
    static void choose(Scene& scene, const char* nameKey) {
        scene.tap(scene.findIdentifier("maps_layer_button"));
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findIdentifier("maps_layer_menu"));
        scene.tap(scene.findText(localizedText(nameKey)));
        scene.runUntilIdle();
        EXPECT_FALSE(scene.findIdentifier("maps_layer_menu"));
    }
    testing_support::TempHome home;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<RecordingMapEngine> engine;
};

TEST_F(MapsCurrentViewTest, ThePageOpensOnTheRememberedLayer) {
    struct Case {
        std::optional<std::int64_t> stored;
        bool clouds, pressure;
        const char* title;  // empty: no title
        std::int64_t layerAfter;
        std::string nameAfter;
    };
    const Case cases[] = {
        {std::nullopt, true, false, "maps_current_layer_clouds", 0, ""},  // nothing is written
        {3, false, true, "maps_current_layer_pressure", 3, "pressure_new"},
        {9, false, false, "", 9, ""},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().removeObject("mapsCurrentDefaultLayer");
        UserDefaults::standard().removeObject("mapsCurrentDefaultLayerName");
        auto store = storeWith(c.stored);
        auto scene = page(store);
        const std::string label = c.stored ? std::to_string(*c.stored) : "none";
        EXPECT_EQ(bool(scene->find<MapsCurrentCloudsDetailView>()), c.clouds) << label;
        EXPECT_EQ(bool(scene->find<MapsCurrentPressureDetailView>()), c.pressure) << label;
        EXPECT_EQ(engine->views().size(), c.clouds || c.pressure ? 1u : 0u) << label;
        const std::string title = *c.title ? localizedText(c.title) : std::string();
        EXPECT_EQ(*scene->state<MapsCurrentDetailView>().navTitle, title) << label;
        EXPECT_EQ(store->mapsCurrentDefaultLayer.get(), c.layerAfter) << label;
        EXPECT_EQ(store->mapsCurrentDefaultLayerName.get(), c.nameAfter) << label;
        EXPECT_EQ(UserDefaults::standard().string("mapsCurrentDefaultLayerName").value_or(""), c.nameAfter)
            << label;
    }
}

TEST_F(MapsCurrentViewTest, ChoosingALayerSwitchesTheMapTitleAndAppState) {
    auto store = storeWith(std::nullopt);
    auto scene = page(store);
    choose(*scene, "maps_current_layer_wind");
    EXPECT_TRUE(scene->find<MapsCurrentWindDetailView>());
    EXPECT_FALSE(scene->find<MapsCurrentCloudsDetailView>());
    EXPECT_EQ(*scene->state<MapsCurrentDetailView>().navTitle, localizedText("maps_current_layer_wind"));
    EXPECT_EQ(store->mapsCurrentDefaultLayer.get(), 4);
    EXPECT_EQ(store->mapsCurrentDefaultLayerName.get(), "wind_new");
    EXPECT_EQ(UserDefaults::standard().integer("mapsCurrentDefaultLayer"), 4);
    // The new map starts again on the place.
    EXPECT_EQ(engine->lastView()->map().cameraState().center,
              (platform::map::LocationCoordinate2D{45.4642, 9.19}));

    // The option already chosen changes nothing and writes nothing.
    int changes = 0;
    auto watch = store->objectWillChange.sink([&changes] { ++changes; });
    const auto* shownMap = engine->lastView();
    choose(*scene, "maps_current_layer_wind");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(engine->lastView(), shownMap);

    // A new page opens on wind again.
    scene.reset();
    auto again = page(std::make_shared<Store>());
    EXPECT_TRUE(again->find<MapsCurrentWindDetailView>());
}

TEST_F(MapsCurrentViewTest, AnOutOfRangeLayerShowsNoMapUntilAnOptionIsChosen) {
    auto store = storeWith(9);
    auto scene = page(store);
    EXPECT_TRUE(engine->views().empty());
    choose(*scene, "maps_current_layer_clouds");
    EXPECT_TRUE(scene->find<MapsCurrentCloudsDetailView>());
    EXPECT_EQ(*scene->state<MapsCurrentDetailView>().navTitle, localizedText("maps_current_layer_clouds"));
    EXPECT_EQ(store->mapsCurrentDefaultLayer.get(), 0);
    EXPECT_EQ(store->mapsCurrentDefaultLayerName.get(), "clouds_new");
}

TEST_F(MapsCurrentViewTest, TheLayerButtonSitsInTheTopTrailingCorner) {
    auto scene = page(storeWith(std::nullopt));
    const auto* map = scene->find<MapsCurrentCloudsDetailView>();
    const auto* button = scene->findIdentifier("maps_layer_button");
    ASSERT_TRUE(map && button);
    const auto content = scene->frameOf(map), frame = scene->frameOf(button);
    EXPECT_DOUBLE_EQ(frame.origin.y - content.origin.y, 60);
    EXPECT_DOUBLE_EQ(content.origin.x + content.size.width - (frame.origin.x + frame.size.width), 10);
}

TEST_F(MapsCurrentViewTest, TheCardShowsTheRememberedLayerAndFollowsTheChoiceMadeOnThePage) {
    struct Case {
        std::optional<std::int64_t> stored;
        bool clouds, pressure;
    };
    for (const Case& c : {Case{std::nullopt, true, false}, Case{3, false, true}, Case{9, false, false}}) {
        UserDefaults::standard().removeObject("mapsCurrentDefaultLayer");
        auto store = storeWith(c.stored);
        Scene scene(View(MapsCurrentView(true, "maps", "Maps", "1", 3600, "45.4642", "9.19"))
                        .environmentObject(store),
                    {360, 260});
        scene.runUntilIdle();
        EXPECT_EQ(bool(scene.find<MapsCurrentCloudsView>()), c.clouds);
        EXPECT_EQ(bool(scene.find<MapsCurrentPressureView>()), c.pressure);
        EXPECT_TRUE(scene.findText(localizedText("components_maps_current")));
    }

    UserDefaults::standard().removeObject("mapsCurrentDefaultLayer");
    auto store = storeWith(std::nullopt);
    Scene scene(View(NavigationView(View(MapsCurrentView(true, "maps", "Maps", "1", 3600, "45.4642", "9.19"))
                                        .frame(std::nullopt, 260)))
                    .environmentObject(store),
                {393, 852});
    scene.runUntilIdle();
    const auto* card = scene.find<MapsCurrentView>();
    ASSERT_TRUE(card);
    scene.tap(scene.findText(localizedText("components_maps_current")));
    scene.runUntilIdle();
    ASSERT_TRUE(scene.find<MapsCurrentDetailView>());
    choose(scene, "maps_current_layer_wind");
    ASSERT_TRUE(scene.goBack());
    scene.runUntilIdle();
    EXPECT_EQ(scene.find<MapsCurrentView>(), card);  // the same card, not made anew
    EXPECT_TRUE(scene.find<MapsCurrentWindView>());
    EXPECT_EQ(*scene.state<MapsCurrentView>().selectMapLayer, 4);

    // A change outside 0 to 4 keeps what the card shows.
    store->mapsCurrentDefaultLayer = 7;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.find<MapsCurrentWindView>());
    store->mapsCurrentDefaultLayer = 1;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.find<MapsCurrentTemperatureView>());
}

}  // namespace
