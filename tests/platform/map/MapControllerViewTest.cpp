// A controller's map in the view layer: what the pointer, the wheel and a pinch do to an
// interactive map, and that a map without interaction leaves them to the views around it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ManualMainQueue.h"
#include "platform/map/Geometry.h"
#include "platform/map/ViewController.h"
#include "platform/map/testing/RecordingMapEngine.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace {

using namespace platform::map;
using platform::core::ManualMainQueue;
using platform::view::testing::Scene;
namespace view = platform::view;

class FullMapController final : public ViewController {
  public:
    explicit FullMapController(bool interactive) : interactive_(interactive) {}
    void viewDidLoad() override {
        MapInitOptions options;
        options.resourceOptions.accessToken = "token";
        options.cameraOptions = {.center = LocationCoordinate2D{45.4642, 9.19}, .zoom = 5};
        map = std::make_shared<MapView>(view().bounds(), options);
        map->autoresizingMask = flexibleWidth | flexibleHeight;
        map->isUserInteractionEnabled = interactive_;
        view().addSubview(map);
    }
    std::shared_ptr<MapView> map;

  private:
    bool interactive_;
};

class MapControllerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        engine = platform::map::testing::RecordingMapEngine::install();
    }
    void TearDown() override { MapEngine::install(nullptr); }

    // The map over the whole scene, behind a button that counts the wheel steps it is left.
    void mount(bool interactive) {
        controller = std::make_shared<FullMapController>(interactive);
        controller->view();
        scene = std::make_unique<Scene>(
            view::View(view::ZStack({controllerView(controller)}))
                .contentShape(view::Rectangle())
                .gesture(view::ScrollWheelGesture{}.onChanged(
                    [this](const view::ScrollWheelGesture::Value&) { ++aroundWheel; })),
            view::Size{393, 852});
        scene->runUntilIdle();
    }
    MapView& map() { return *controller->map; }
    double zoom() { return map().map().cameraState().zoom; }

    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<platform::map::testing::RecordingMapEngine> engine;
    std::shared_ptr<FullMapController> controller;
    std::unique_ptr<Scene> scene;
    int aroundWheel = 0;
};

TEST_F(MapControllerViewTest, TheWheelZoomsAboutThePointer) {
    mount(true);
    ASSERT_EQ(map().frame().size.width, 393);
    const MapPoint pointer{300, 200};
    // The coordinate under the pointer before the step.
    const double world = mercator::worldSize(5);
    const auto c = map().map().cameraState().center;
    const LocationCoordinate2D under{
        mercator::latitudeAt(mercator::unitY(c.latitude) + (pointer.y - 426) / world),
        mercator::longitudeAt(mercator::unitX(c.longitude) + (pointer.x - 196.5) / world)};

    EXPECT_TRUE(scene->pointer().scrollWheel({pointer.x, pointer.y}, {0, -1}));
    EXPECT_DOUBLE_EQ(zoom(), 5 + kWheelStepZoom);
    EXPECT_NEAR(map().point(under).x, pointer.x, 1e-6);
    EXPECT_NEAR(map().point(under).y, pointer.y, 1e-6);
    scene->pointer().scrollWheel({pointer.x, pointer.y}, {0, 3});
    EXPECT_DOUBLE_EQ(zoom(), 5 + kWheelStepZoom - 3 * kWheelStepZoom);
    scene->pointer().scrollWheel({pointer.x, pointer.y}, {2, 0});
    EXPECT_DOUBLE_EQ(zoom(), 4) << "a sideways scroll does not zoom";
    EXPECT_EQ(aroundWheel, 0);
}

TEST_F(MapControllerViewTest, APinchZoomsByTheSpreadOfTheFingersAndStopsAnEase) {
    mount(true);
    auto glide = map().ease({.zoom = 9}, 10);
    queue->advance(1);
    ASSERT_TRUE(map().isAnimating());
    const double start = zoom();
    scene->pointer().magnifyBegan({196.5, 426});
    EXPECT_TRUE(map().isAnimating()) << "nothing changes before the fingers move";
    scene->pointer().magnifyChanged(1.5);
    EXPECT_FALSE(map().isAnimating());
    scene->pointer().magnifyChanged(2);
    EXPECT_NEAR(zoom(), start + 1, 1e-9);
    scene->pointer().magnifyChanged(0.5);
    EXPECT_NEAR(zoom(), start - 1, 1e-9);
    scene->pointer().magnifyEnded();
    // A second pinch starts from the spread of its own beginning.
    scene->pointer().magnifyBegan({196.5, 426});
    scene->pointer().magnifyChanged(2);
    scene->pointer().magnifyEnded();
    EXPECT_NEAR(zoom(), start, 1e-9);
}

TEST_F(MapControllerViewTest, DragsPanAndADoubleTapZoomsIn) {
    mount(true);
    const MapPoint before = map().point({45.4642, 9.19});
    scene->dragAt({200, 400}, {260, 430});
    const MapPoint after = map().point({45.4642, 9.19});
    EXPECT_NEAR(after.x - before.x, 60, 1e-6);
    EXPECT_NEAR(after.y - before.y, 30, 1e-6);
    scene->tapAt({100, 100}, 2);
    EXPECT_DOUBLE_EQ(zoom(), 6);
}

TEST_F(MapControllerViewTest, AMapWithoutInteractionLeavesTheWheelAndPinchToTheViewsAroundIt) {
    mount(false);
    EXPECT_TRUE(scene->pointer().scrollWheel({200, 400}, {0, -1}));
    EXPECT_EQ(aroundWheel, 1);
    scene->pointer().magnifyBegan({200, 400});
    scene->pointer().magnifyChanged(2);
    scene->pointer().magnifyEnded();
    EXPECT_DOUBLE_EQ(zoom(), 5);
}

}  // namespace
