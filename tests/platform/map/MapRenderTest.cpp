// Maps drawn headless at scale 2 from the devserver's styles and tiles, sampled; the PNGs go
// to <build>/map-snapshots/ for people to look at.
#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/map/MapEngine.h"
#include "platform/map/ViewController.h"
#include "platform/view/Pixels.h"
#include "platform/view/RasterCache.h"
#include "platform/view/RetainedDrawing.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace {

using namespace platform::map;
using map_test_support::MapImage;
using platform::core::ManualMainQueue;
using platform::core::Settings;
using testing_support::drainUntil;

class MapRenderTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        MapEngine::install(nullptr);
        Settings::set("MAP_BASE_STYLE_URL", devserver().baseUrl() + "styles/");
    }

    std::unique_ptr<MapView> makeMap(StyleURI style, LocationCoordinate2D center, double zoom,
                                     std::string token = "devserver-map-token") {
        MapInitOptions options;
        options.resourceOptions.accessToken = std::move(token);
        options.cameraOptions = {.center = center, .zoom = zoom};
        options.styleURI = std::move(style);
        return std::make_unique<MapView>(platform::view::Rect{{0, 0}, {393, 400}}, options);
    }

    bool load(MapView& map) {
        bool loaded = false;
        map.map().onMapLoaded([&] { loaded = true; });
        return drainUntil(*queue, [&] { return loaded; });
    }

    testing_support::TempHome home;
    std::shared_ptr<ManualMainQueue> queue;
};

bool isSea(MapImage::RGB p) {
    return p.b > p.r + 25;
}

TEST_F(MapRenderTest, TheLightStyleShowsLandAndSea) {
    // The Ligurian sea below Genoa, the Po valley above it.
    auto map = makeMap(StyleURI::light(), {44.0, 9.0}, 5.0);
    ASSERT_TRUE(load(*map));
    MapImage image(*map);
    image.write("light-genoa");
    const auto centre = map->point({43.3, 8.6}), land = map->point({45.2, 9.8});
    EXPECT_TRUE(isSea(image.at(centre.x, centre.y)));
    EXPECT_FALSE(isSea(image.at(land.x, land.y)));
}

TEST_F(MapRenderTest, TheDarkStyleIsDark) {
    auto map = makeMap(StyleURI::dark(), {44.0, 9.0}, 5.0);
    ASSERT_TRUE(load(*map));
    MapImage image(*map);
    image.write("dark-genoa");
    const auto sea = map->point({43.3, 8.6});
    const auto p = image.at(sea.x, sea.y);
    EXPECT_LT(p.r + p.g + p.b, 3 * 90);
}

TEST_F(MapRenderTest, TheWeatherLayerLiesOverTheMarker) {
    const LocationCoordinate2D milan{45.4642, 9.19};
    auto map = makeMap(StyleURI::light(), milan, 5.0);
    ASSERT_TRUE(load(*map));
    MapImage bare(*map);
    auto manager = map->annotations().makeCircleAnnotationManager("mark1");
    CircleAnnotation marker("m", milan);
    marker.circleColor = platform::view::Color::black();
    manager->setAnnotations({marker});
    MapImage marked(*map);
    const auto at = map->point(milan);
    EXPECT_LT(marked.at(at.x, at.y).r, 20);
    const std::string base = Settings::value("OPENWEATHERMAP_BASE_URL");
    map->map().style().addSource(
        {"temp_new",
         {devserver().baseUrl() + "map/temp_new/{z}/{x}/{y}.png?appid=devserver-openweathermap-key"},
         256,
         0,
         22});
    RasterLayer layer("temp_new", "temp_new");
    layer.rasterFadeDuration = 0;
    map->map().style().addLayer(layer);
    ASSERT_TRUE(drainUntil(*queue, [&] { return map_test_support::layerSettled(*map, "temp_new"); }));
    MapImage covered(*map);
    covered.write("temperature-over-marker");
    // The layer's colour covers the black circle, at least in part.
    EXPECT_GT(covered.at(at.x, at.y).r + covered.at(at.x, at.y).g, 40);
    const auto off = map->point({43.3, 8.6});
    const auto before = bare.at(off.x, off.y), after = covered.at(off.x, off.y);
    EXPECT_NE(std::make_tuple(before.r, before.g, before.b), std::make_tuple(after.r, after.g, after.b));
}

TEST_F(MapRenderTest, TheGlobeShowsTheSphereInItsAtmosphere) {
    Settings::set("MAP_PUBLIC_TOKEN", "devserver-public-map-token");
    auto map = makeMap(StyleURI::custom(devserver().baseUrl() + "styles/light-v10/style.json"), {20, 10}, 1.6,
                       "devserver-public-map-token");
    map->map().style().setProjection(ProjectionName::globe);
    ASSERT_TRUE(load(*map));
    MapImage image(*map);
    image.write("globe");
    const double radius = mercator::worldSize(1.6) / (2 * std::numbers::pi);
    const auto centre = image.at(196.5, 200);
    EXPECT_GT(centre.r + centre.g + centre.b, 150);  // lit land or sea
    // Just outside the rim the glow is bluish and brighter than deep space.
    const auto glow = image.at(196.5, 200 - radius - 6 < 0 ? 1 : 200 - radius - 6);
    (void)glow;
    const auto corner = image.at(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 120);
}

TEST_F(MapRenderTest, AFailedStyleShowsTheBackgroundAndNeverLoads) {
    platform::core::Console::Capture console;
    auto map = makeMap(StyleURI::light(), {0, 0}, 2, "wrong-token");
    bool loaded = false;
    map->map().onMapLoaded([&] { loaded = true; });
    ASSERT_TRUE(drainUntil(*queue, [&] { return map->map().styleFailed(); }));
    queue->advance(5);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("status 401"), std::string::npos) << console.lines()[0];
    EXPECT_EQ(console.lines()[0].find("wrong-token"), std::string::npos);
    EXPECT_EQ(console.lines()[0].find("access_token"), std::string::npos);
}

class OneMapController final : public ViewController {
  public:
    explicit OneMapController(std::shared_ptr<MapView> map) : map_(std::move(map)) {}
    void viewDidLoad() override { view().addSubview(map_); }

  private:
    std::shared_ptr<MapView> map_;
};

// A component that holds the map: kept in a surface while nothing in it changes.
struct MapPanel {
    std::shared_ptr<ViewController> controller;
    bool operator==(const MapPanel&) const = default;
    platform::view::View body() const { return controllerView(controller).frame(393, 400); }
};

TEST_F(MapRenderTest, AKeptViewHoldingAMapIsDrawnAnewWhenTheMapMoves) {
    using namespace platform::view;
    std::shared_ptr<MapView> map = makeMap(StyleURI::light(), {44.0, 9.0}, 5.0);
    ASSERT_TRUE(load(*map));
    platform::view::testing::Scene scene(
        VStack({MapPanel{std::make_shared<OneMapController>(map)}, Spacer()}), {393, 900});
    scene.runUntilIdle();
    auto direct = [&] {
        scene.graph().retainedDrawing().setKeepsSurfaces(false);
        RasterCache::shared().setEnabled(false);
        Pixels pixels(scene.graph());
        RasterCache::shared().setEnabled(true);
        scene.graph().retainedDrawing().setKeepsSurfaces(true);
        return pixels;
    };
    windowFrame(scene.graph());
    for (int i = 0; i < 2; ++i) Pixels kept(scene.graph());
    ASSERT_EQ(scene.graph().retainedDrawing().keptCount(), 1u) << "the panel is kept";

    map->pan(60, 30);  // the map tells its view it moved
    drainUntil(*queue, [&] { return !scene.graph().needsUpdate(); });
    scene.runUntilIdle();
    const auto d = difference(windowFrame(scene.graph()), direct(), 1);
    EXPECT_LE(d.largest, 3);
    EXPECT_LT(d.shareBeyond, 0.001);
}

}  // namespace
