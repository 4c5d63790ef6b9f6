// The map view against the recording engine: tile levels, style calls, annotations, the
// loaded event and eased camera changes on the manual main queue's clock.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/map/MapView.h"
#include "platform/map/UnitBezier.h"
#include "platform/map/testing/RecordingMapEngine.h"

namespace {

using namespace platform::map;
using platform::core::ManualMainQueue;

class MapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        engine = platform::map::testing::RecordingMapEngine::install();
    }
    void TearDown() override { MapEngine::install(nullptr); }

    std::unique_ptr<MapView> makeMap(CameraOptions camera = {}) {
        MapInitOptions options;
        options.resourceOptions.accessToken = "token";
        options.cameraOptions = camera;
        return std::make_unique<MapView>(platform::view::Rect{{0, 0}, {393, 852}}, options);
    }

    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<platform::map::testing::RecordingMapEngine> engine;
};

TEST(MapGeometryTest, TileLevelOfA256PixelSourceIsTheRoundedZoomPlusOne) {
    const std::pair<double, int> cases[] = {{0, 1}, {1.6, 3}, {5.0, 6}, {5.49, 6}, {5.5, 7}, {22, 22}};
    for (auto [zoom, level] : cases) EXPECT_EQ(mercator::tileLevel(zoom, 256, 0, 22), level) << zoom;
    EXPECT_EQ(mercator::tileLevel(5.0, 512, 0, 22), 5);
    EXPECT_EQ(mercator::tileLevel(1.0, 256, 3, 22), 3);  // within the source's range
}

TEST(MapGeometryTest, LatitudesAreClampedToTheMercatorWorld) {
    EXPECT_DOUBLE_EQ(mercator::unitY(89), mercator::unitY(mercator::kMaxLatitude));
    EXPECT_NEAR(mercator::unitY(mercator::kMaxLatitude), 0, 1e-9);
    EXPECT_NEAR(mercator::unitY(0), 0.5, 1e-12);
    EXPECT_NEAR(mercator::latitudeAt(mercator::unitY(45.4642)), 45.4642, 1e-9);
    EXPECT_DOUBLE_EQ(mercator::worldSize(1), 1024);
}

TEST_F(MapViewTest, StartsFromItsInitOptionsAndAsksForItsStyleWithTheToken) {
    auto map = makeMap({.center = LocationCoordinate2D{45.4642, 9.19}, .zoom = 5.0});
    EXPECT_EQ(map->map().cameraState().center, (LocationCoordinate2D{45.4642, 9.19}));
    EXPECT_EQ(map->map().cameraState().zoom, 5.0);
    ASSERT_EQ(engine->styleRequests().size(), 1u);
    EXPECT_EQ(engine->styleRequests()[0].accessToken, "token");
    EXPECT_EQ(engine->views(), std::vector<MapView*>{map.get()});
    map.reset();
    EXPECT_TRUE(engine->views().empty());
}

TEST_F(MapViewTest, StyleCallsFailWithADescriptionAndChangeNothing) {
    auto map = makeMap();
    engine->deliverMapLoaded(*map);
    Style& style = map->map().style();
    RasterSource source{"clouds_new", {"http://tiles/{z}/{x}/{y}.png"}, 256, 0, 22};
    style.addSource(source);
    EXPECT_THROW(style.addSource(source), StyleError);
    EXPECT_THROW(style.addLayer(RasterLayer("x", "nowhere")), StyleError);
    try {
        style.addLayer(RasterLayer("x", "nowhere"));
    } catch (const StyleError& e) {
        EXPECT_EQ(e.description(), "Source nowhere is not in style");
    }
    style.addLayer(RasterLayer("clouds_new", "clouds_new"));
    EXPECT_THROW(style.addLayer(RasterLayer("clouds_new", "clouds_new")), StyleError);
    EXPECT_EQ(style.layerIds(), (std::vector<std::string>{"background", "clouds_new"}));

    engine->failNext(MapEngine::StyleCall::addSource, "source refused");
    try {
        style.addSource({"other", {"http://t/{z}/{x}/{y}.png"}, 256, 0, 22});
        ADD_FAILURE() << "no error";
    } catch (const StyleError& e) {
        EXPECT_EQ(e.description(), "source refused");
    }
    EXPECT_FALSE(style.sourceExists("other"));
    style.addSource({"other", {"http://t/{z}/{x}/{y}.png"}, 256, 0, 22});  // the fault was for one call
    engine->failNext(MapEngine::StyleCall::setProjection, "no globe");
    EXPECT_THROW(style.setProjection(ProjectionName::globe), StyleError);
    EXPECT_EQ(style.projection(), ProjectionName::mercator);
}

TEST_F(MapViewTest, LayersWithoutAPositionGoOnTopAndManagersAddTheirsWhenMade) {
    auto map = makeMap();
    engine->deliverMapLoaded(*map);
    auto manager = map->annotations().makeCircleAnnotationManager("abcde");
    CircleAnnotation marker("id", {48.85, 2.35});
    marker.circleColor = platform::view::Color::black();
    manager->setAnnotations({marker});
    Style& style = map->map().style();
    style.addSource({"temp_new", {"http://t/{z}/{x}/{y}.png"}, 256, 0, 22});
    style.addLayer(RasterLayer("temp_new", "temp_new"));
    style.addLayer(RasterLayer("under", "temp_new"), LayerPosition::below("temp_new"));
    EXPECT_EQ(style.layerIds(),
              (std::vector<std::string>{"background", "circle-annotations-abcde", "under", "temp_new"}));
    EXPECT_THROW(map->annotations().makeCircleAnnotationManager("abcde"), StyleError);
    ASSERT_EQ(map->annotations().managers().size(), 1u);
    EXPECT_EQ(map->annotations().managers()[0]->annotations().size(), 1u);
}

TEST_F(MapViewTest, TheLoadedEventComesOnceThoughItsHandleIsDropped) {
    auto map = makeMap();
    int deliveries = 0;
    map->map().onMapLoaded([&] { ++deliveries; });  // handle dropped at once
    int cancelled = 0;
    map->map().onMapLoaded([&] { ++cancelled; })->cancel();
    EXPECT_FALSE(map->map().isLoaded());
    engine->deliverMapLoaded(*map);
    engine->deliverMapLoaded(*map);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(map->map().isLoaded());
}

TEST_F(MapViewTest, EaseOutFollowsItsCurveAndGoesTheShortWayRound) {
    auto map = makeMap({.center = LocationCoordinate2D{0, 170}, .zoom = 1.6});
    map->ease({.center = LocationCoordinate2D{40, -170}, .bearing = 0, .pitch = 0}, 10,
              AnimationCurve::easeOut);
    ASSERT_EQ(engine->eases().size(), 1u);
    EXPECT_EQ(engine->eases()[0].duration, 10);
    queue->advance(5);
    // The curve (0, 0, 0.58, 1) at half time.
    const double p = UnitBezier(0, 0, 0.58, 1).solve(0.5);
    EXPECT_NEAR(p, 0.7, 0.05);
    const auto& camera = map->map().cameraState();
    EXPECT_NEAR(camera.center.latitude, 40 * p, 0.2);
    EXPECT_NEAR(mercator::wrapLongitude(camera.center.longitude - 170), 20 * p, 0.2);  // eastwards over 180
    EXPECT_DOUBLE_EQ(camera.zoom, 1.6);
    queue->advance(5.1);
    EXPECT_NEAR(map->map().cameraState().center.latitude, 40, 1e-9);
    EXPECT_NEAR(map->map().cameraState().center.longitude, -170, 1e-9);
    EXPECT_FALSE(map->isAnimating());
}

TEST_F(MapViewTest, AGestureStopsAnEaseAndADroppedHandleDoesNot) {
    auto map = makeMap({.center = LocationCoordinate2D{0, 0}, .zoom = 3});
    map->ease({.center = LocationCoordinate2D{10, 10}}, 2);
    queue->advance(1);
    EXPECT_TRUE(map->isAnimating());
    map->pan(0, 0);
    EXPECT_FALSE(map->isAnimating());
    const auto stopped = map->map().cameraState();
    queue->advance(2);
    EXPECT_EQ(map->map().cameraState(), stopped);

    auto handle = map->ease({.zoom = 4}, 1);
    handle->cancel();
    EXPECT_FALSE(map->isAnimating());
}

TEST_F(MapViewTest, DragsPanAndZoomKeepsThePointUnderTheFinger) {
    auto map = makeMap({.center = LocationCoordinate2D{0, 0}, .zoom = 2});
    const MapPoint before = map->point({20, 30});
    map->pan(40, -25);
    const MapPoint after = map->point({20, 30});
    EXPECT_NEAR(after.x - before.x, 40, 1e-6);
    EXPECT_NEAR(after.y - before.y, -25, 1e-6);
    const MapPoint finger{300, 200};
    // The coordinate under the finger stays there.
    const double world0 = mercator::worldSize(2);
    const auto& c = map->map().cameraState().center;
    const LocationCoordinate2D under{
        mercator::latitudeAt(mercator::unitY(c.latitude) + (finger.y - 426) / world0),
        mercator::longitudeAt(mercator::unitX(c.longitude) + (finger.x - 196.5) / world0)};
    map->zoom(1, finger);
    EXPECT_DOUBLE_EQ(map->map().cameraState().zoom, 3);
    EXPECT_NEAR(map->point(under).x, finger.x, 1e-6);
    EXPECT_NEAR(map->point(under).y, finger.y, 1e-6);
}

}  // namespace
