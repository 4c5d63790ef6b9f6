// The weather map controllers, the login globe and the backend map page over the recording
// map engine, mounted in a headless scene.
#include <gtest/gtest.h>

#include "maps/LoginMapViewController.h"
#include "maps/MapBoxWebView.h"
#include "maps/WeatherMapViews.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/map/UnitBezier.h"
#include "platform/map/testing/RecordingMapEngine.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "state/Store.h"
#include "support/TempHome.h"

namespace {

using namespace platform::map;
using platform::core::ManualMainQueue;
using platform::core::Settings;
using platform::map::testing::RecordingMapEngine;
using platform::view::View;
using platform::view::testing::Scene;

class WeatherMapViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        engine = RecordingMapEngine::install();
        Settings::set("MAP_TOKEN", "map-token");
        Settings::set("MAP_BASE_STYLE_URL", "http://maps.test/styles/");
        Settings::set("OPENWEATHERMAP_BASE_URL", "http://tiles.test");
        Settings::set("OPENWEATHERMAP_KEY", "0123456789abcdef0123456789abcdef");
    }
    void TearDown() override { MapEngine::install(nullptr); }

    testing_support::TempHome home;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<RecordingMapEngine> engine;
};

TEST_F(WeatherMapViewControllerTest, CoordinatesFallToZeroOneByOne) {
    struct Case {
        std::string lat, lon;
        LocationCoordinate2D centre;
    };
    const Case cases[] = {
        {"45.4642", "9.19", {45.4642, 9.19}}, {"45,4642", "9.19", {0, 9.19}}, {"", "", {0, 0}},
        {"48.85", " 2.35", {48.85, 0}},       {"letters", "2,35", {0, 0}},
    };
    for (const auto& c : cases) {
        Scene scene(View(MapsCurrentTemperatureView(c.lat, c.lon)), {300, 200});
        scene.runUntilIdle();
        MapView* map = engine->lastView();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->map().cameraState().center, c.centre) << c.lat << " / " << c.lon;
        EXPECT_EQ(map->map().cameraState().zoom, 5.0);
        engine->deliverMapLoaded(*map);
        const auto& marker = map->annotations().managers().at(0)->annotations().at(0);
        EXPECT_EQ(marker.point, c.centre);
    }
}

template <typename V>
void expectMember(RecordingMapEngine& engine, const std::string& style, bool touches,
                  const std::string& key) {
    Scene scene(View(V("1", "2")), {300, 200});
    scene.runUntilIdle();
    MapView* map = engine.lastView();
    ASSERT_TRUE(map);
    EXPECT_EQ(engine.styleRequests().back().address, "http://maps.test/styles/" + style + "/style.json")
        << key;
    EXPECT_EQ(engine.styleRequests().back().accessToken, "map-token");
    EXPECT_EQ(map->isUserInteractionEnabled, touches) << key;
    EXPECT_EQ(map->autoresizingMask, unsigned(flexibleWidth | flexibleHeight));
    EXPECT_EQ(map->frame().size, (platform::view::Size{300, 200}));
    engine.deliverMapLoaded(*map);
    const auto* source = map->map().style().rasterSource(key);
    ASSERT_TRUE(source) << key;
    EXPECT_EQ(source->tiles,
              std::vector<std::string>{"http://tiles.test/map/" + key +
                                       "/{z}/{x}/{y}.png?appid=0123456789abcdef0123456789abcdef"});
    EXPECT_EQ(source->tileSize, 256);
    EXPECT_EQ(source->minzoom, 0);
    EXPECT_EQ(source->maxzoom, 22);
    const auto* layer = map->map().style().layer(key);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->source, key);
    EXPECT_EQ(layer->rasterFadeDuration, 0.0);
    EXPECT_EQ(layer->visibility, Visibility::visible);
    // From the top: the weather layer, the marker's circles, the base style.
    const auto ids = map->map().style().layerIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], key);
    const auto& managers = map->annotations().managers();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->id().size(), 5u);
    EXPECT_EQ(ids[1], managers[0]->layerId());
    ASSERT_EQ(managers[0]->annotations().size(), 1u);
    const auto& marker = managers[0]->annotations()[0];
    EXPECT_EQ(marker.id.size(), 36u);
    EXPECT_FALSE(marker.isSelected);
    EXPECT_FALSE(marker.isDraggable);
    const auto black = marker.circleColor->resolve(platform::view::ColorScheme::light);
    EXPECT_EQ(std::make_tuple(black.red, black.green, black.blue, black.alpha),
              std::make_tuple(0.0, 0.0, 0.0, 1.0));
    // A second loaded event adds nothing.
    engine.deliverMapLoaded(*map);
    EXPECT_EQ(map->annotations().managers().size(), 1u);
    EXPECT_EQ(map->map().style().layerIds().size(), 3u);
}

TEST_F(WeatherMapViewControllerTest, EachMemberHasItsStyleTouchesAndLayer) {
    expectMember<MapsCurrentCloudsView>(*engine, "dark-v10", false, "clouds_new");
    expectMember<MapsCurrentTemperatureView>(*engine, "light-v10", false, "temp_new");
    expectMember<MapsCurrentPrecipitationView>(*engine, "light-v10", false, "precipitation_new");
    expectMember<MapsCurrentPressureView>(*engine, "light-v10", false, "pressure_new");
    expectMember<MapsCurrentWindView>(*engine, "light-v10", false, "wind_new");
    expectMember<MapsCurrentCloudsDetailView>(*engine, "dark-v10", true, "clouds_new");
    expectMember<MapsCurrentTemperatureDetailView>(*engine, "light-v10", true, "temp_new");
    expectMember<MapsCurrentPrecipitationDetailView>(*engine, "light-v10", true, "precipitation_new");
    expectMember<MapsCurrentPressureDetailView>(*engine, "light-v10", true, "pressure_new");
    expectMember<MapsCurrentWindDetailView>(*engine, "light-v10", true, "wind_new");
}

TEST_F(WeatherMapViewControllerTest, AFailedStyleCallWritesOneLineAndAddsNoLayer) {
    for (auto call : {MapEngine::StyleCall::addSource, MapEngine::StyleCall::addLayer}) {
        Scene scene(View(MapsCurrentWindView("1", "2")), {300, 200});
        scene.runUntilIdle();
        platform::core::Console::Capture console;
        engine->failNext(call, "refused");
        engine->deliverMapLoaded(*engine->lastView());
        EXPECT_EQ(console.lines(),
                  std::vector<std::string>{"Failed to add the source or layer to style. Error: refused"});
        const auto& style = engine->lastView()->map().style();
        EXPECT_FALSE(style.layerExists("wind_new"));
        EXPECT_EQ(style.sourceExists("wind_new"), call == MapEngine::StyleCall::addLayer);
        EXPECT_EQ(engine->lastView()->annotations().managers().size(), 1u);  // the marker stays
    }
}

TEST_F(WeatherMapViewControllerTest, NewCoordinatesDoNotReachAMadeControllerButAnotherLayerMakesANewMap) {
    struct Host {
        std::string lat;
        int layer = 0;
        View body() const {
            if (layer == 0) return View(MapsCurrentPressureView(lat, "9.19"));
            return View(MapsCurrentWindView(lat, "9.19"));
        }
    };
    Scene scene(View(Host{"45.4642", 0}), {300, 200});
    scene.runUntilIdle();
    MapView* first = engine->lastView();
    scene.graph().setRoot(View(Host{"10", 0}));
    scene.runUntilIdle();
    EXPECT_EQ(engine->lastView(), first);
    EXPECT_EQ(first->map().cameraState().center.latitude, 45.4642);
    scene.graph().setRoot(View(Host{"10", 1}));
    scene.runUntilIdle();
    ASSERT_EQ(engine->views().size(), 1u);
    EXPECT_NE(engine->lastView()->map().cameraState().center.latitude, 45.4642);
}

TEST_F(WeatherMapViewControllerTest, TheGlobeGlidesOnceTowardsThePositionReadAtLoad) {
    Settings::set("MAP_STYLE_URL", "http://maps.test/custom/style.json");
    Settings::set("MAP_PUBLIC_TOKEN", "public-token");
    {
        Store store;
        store.currentLat = std::string("45.4642");
        store.currentLon = std::string("9.19");
    }
    Scene scene(View(LoginMapView{}), {393, 852});
    scene.runUntilIdle();
    MapView* map = engine->lastView();
    ASSERT_TRUE(map);
    EXPECT_EQ(engine->styleRequests().back().address, "http://maps.test/custom/style.json");
    EXPECT_EQ(engine->styleRequests().back().accessToken, "public-token");
    EXPECT_EQ(map->map().style().projection(), ProjectionName::globe);
    EXPECT_EQ(map->map().cameraState().center, (LocationCoordinate2D{45.4642, 9.19}));
    EXPECT_EQ(map->map().cameraState().zoom, 1.6);
    {
        Store store;  // the position moves before the map has loaded
        store.currentLat = std::string("48.85");
        store.currentLon = std::string("2.35");
    }
    engine->deliverMapLoaded(*map);
    engine->deliverMapLoaded(*map);
    ASSERT_EQ(engine->eases().size(), 1u);
    const auto& ease = engine->eases()[0];
    EXPECT_EQ(ease.duration, 300);
    EXPECT_EQ(ease.curve, AnimationCurve::easeOut);
    EXPECT_EQ(ease.to.center, (LocationCoordinate2D{48.85, 2.35}));
    EXPECT_EQ(ease.to.bearing, 0.0);
    EXPECT_EQ(ease.to.pitch, 0.0);
    EXPECT_FALSE(ease.to.zoom.has_value());
    scene.advance(150);
    const double p = UnitBezier(0, 0, 0.58, 1).solve(0.5);
    EXPECT_NEAR(map->map().cameraState().center.latitude, 45.4642 + (48.85 - 45.4642) * p, 1e-3);
    EXPECT_EQ(map->map().cameraState().zoom, 1.6);
    scene.advance(151);
    EXPECT_NEAR(map->map().cameraState().center.latitude, 48.85, 1e-9);
    EXPECT_NEAR(map->map().cameraState().center.longitude, 2.35, 1e-9);
}

TEST_F(WeatherMapViewControllerTest, TheBackendMapPageLoadsAtEveryUpdateWithASixtySecondTimeOut) {
    Settings::set("BACKEND_BASE_URL", "http://backend.test/");
    struct Host {
        int n = 0;
        View body() const { return View(MapBoxWebView{}); }
    };
    Scene scene(View(Host{0}), {393, 600});
    scene.runUntilIdle();
    auto web = scene.state<TemperatureMapView>().webView;
    scene.graph().setRoot(View(Host{1}));
    scene.runUntilIdle();
    EXPECT_EQ(web->requestedURLs(), (std::vector<std::string>{"http://backend.test/api/1_4/map/index.php",
                                                              "http://backend.test/api/1_4/map/index.php"}));
    EXPECT_EQ(web->requestedTimeouts(), (std::vector<double>{60, 60}));
}

}  // namespace
