// The compass card on screen: the dial of the device's own place turned by a scripted heading,
// its one refresh of the position while on screen, and a saved place's card, which opens no
// position or heading source.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/compass/CompassSources.h"
#include "instruments/compass/InstrumentsCompassView.h"
#include "location/LocationTestSupport.h"
#include "platform/sensors/Device.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Snapshot.h"
#include "state/LayoutSettings.h"

namespace view = platform::view;
using platform::sensors::Device;
using platform::view::testing::Scene;
using S = platform::view::UserInterfaceSizeClass;

namespace {

class InstrumentsCompassViewTest : public instruments_testing::InstrumentTest {
  protected:
    InstrumentsCompassViewTest() {
        Device::setOrientationForTesting(platform::sensors::DeviceOrientation::portrait);
    }
    ~InstrumentsCompassViewTest() override {
        Device::setOrientationForTesting(std::nullopt);
        Device::setUserInterfaceIdiom(platform::sensors::UserInterfaceIdiom::phone);
    }

    static InstrumentsCompassView card(std::int64_t current, const std::string& lat = "-33.8688",
                                       const std::string& lon = "151.2093") {
        return {true, 1, 2, current, 0, "components_components_compass.png", "Compass", "yes", 0, lat, lon};
    }
    // The card in a phone's window, or with the size classes given.
    std::unique_ptr<Scene> mount(const InstrumentsCompassView& compass,
                                 std::optional<S> horizontal = S::compact,
                                 std::optional<S> vertical = S::regular) {
        auto scene = std::make_unique<Scene>(view::View(compass).frame(175, 320), view::Size{175, 320});
        scene->setEnvironment([=](view::EnvironmentValues& e) {
            e.horizontalSizeClass = horizontal;
            e.verticalSizeClass = vertical;
        });
        scene->runUntilIdle();
        return scene;
    }
    static std::string heading(const Scene& scene) {
        const view::Node* node = scene.findIdentifier("compass_heading");
        if (!node) return "<no dial>";
        const auto texts = scene.texts(node);
        return texts.empty() ? std::string() : texts.front();
    }

    location_testing::FakeSensors sensors;
};

}  // namespace

TEST_F(InstrumentsCompassViewTest, TheDeviceCardsRingTurnsWithTheScriptedHeading) {
    auto scene = mount(card(1));
    EXPECT_EQ(heading(*scene), "0°");
    sensors.compass->send(45);
    scene->runUntilIdle();
    EXPECT_EQ(heading(*scene), "45°");
    EXPECT_TRUE(scene->findText(view::localizedText("weather_components_instruments_compass_ne")));
    sensors.compass->send(359.7);
    scene->runUntilIdle();
    EXPECT_EQ(heading(*scene), "359°");
    scene->writePNG(instruments_testing::snapshotPath("compass-tile.png"));

    // A tablet upright turns by another quarter.
    auto tablet = mount(card(1), S::regular, S::regular);
    EXPECT_EQ(heading(*tablet), "89°");
    // Lying flat, the static face: no number, the ring still.
    Device::setOrientationForTesting(platform::sensors::DeviceOrientation::faceUp);
    auto flat = mount(card(1), S::regular, S::regular);
    EXPECT_EQ(heading(*flat), "");
    // A window without size classes has no dial.
    auto bare = mount(card(1), std::nullopt, std::nullopt);
    EXPECT_EQ(heading(*bare), "<no dial>");
}

TEST_F(InstrumentsCompassViewTest, AHeadingThatIsNoNumberGivesTheStaticFace) {
    auto scene = mount(card(1));
    sensors.compass->send(std::nan(""));
    scene->runUntilIdle();
    EXPECT_EQ(heading(*scene), "");
    EXPECT_TRUE(scene->findIdentifier("compass_ring"));
}

TEST_F(InstrumentsCompassViewTest, ThePositionIsReadEverySecondByOneRefreshWhileOnScreen) {
    auto scene = mount(card(1));
    auto& state = scene->state<InstrumentsCompassView>();
    EXPECT_EQ(*state.latitudeValue, " ");
    state.sources->currentLat = "45.4642";
    state.sources->currentLon = "9.19";
    scene->advance(1.0);
    EXPECT_EQ(*state.latitudeValue, "45.46 lat.");
    EXPECT_EQ(*state.longitudeValue, "9.19 lon.");
    EXPECT_TRUE(scene->findText("45.46 lat."));

    // Coming on screen again and again keeps one timer; going keeps none.
    const InstrumentsCompassView compass = card(1);
    scene->advance(1.0);
    const std::size_t withOne = queue->pendingCount();
    // A stopped timer leaves the queue when it would have come due.
    auto settled = [&] {
        scene->advance(1.0);
        return queue->pendingCount();
    };
    compass.onCardAppear(state);
    compass.onCardAppear(state);
    EXPECT_EQ(settled(), withOne);
    compass.onCardDisappear(state);
    EXPECT_EQ(settled(), withOne - 1);
    compass.onCardDisappear(state);
    compass.onCardAppear(state);
    EXPECT_EQ(settled(), withOne);

    // Cards of the device's place share one source; it stops with the last of them.
    auto second = mount(card(1));
    EXPECT_EQ(second->state<InstrumentsCompassView>().sources, state.sources);
    EXPECT_EQ(sensors.compass->claims(), 1);
    std::weak_ptr<CompassSources> sources = state.sources;
    scene.reset();
    second.reset();
    EXPECT_TRUE(sources.expired());
    EXPECT_FALSE(sensors.compass->claimed());
}

TEST_F(InstrumentsCompassViewTest, ASavedPlacesCardShowsItsCoordinatesAndOpensNoSource) {
    auto scene = mount(card(0));
    const auto& state = scene->state<InstrumentsCompassView>();
    EXPECT_FALSE(state.sources);
    EXPECT_EQ(*state.latitudeValue, "-33.87 lat.");
    EXPECT_EQ(*state.longitudeValue, "151.21 lon.");
    EXPECT_EQ(heading(*scene), "<no dial>");
    scene->advance(3.0);
    EXPECT_EQ(*state.latitudeValue, "-33.87 lat.");
    EXPECT_EQ(sensors.compass->claims(), 0);
    EXPECT_EQ(sensors.position->whenInUseRequests(), 0);
    scene->writePNG(instruments_testing::snapshotPath("compass-tile-saved-place.png"));

    // Neither a place that is neither: no dial, no coordinates.
    auto other = mount(card(2));
    EXPECT_EQ(*other->state<InstrumentsCompassView>().latitudeValue, " ");
    EXPECT_EQ(heading(*other), "<no dial>");
}

TEST_F(InstrumentsCompassViewTest, TheDialAndBothPositionsFitTheCardAtTheUsualTextSize) {
    auto scene = mount(card(1));
    scene->advance(1.0);
    const view::Node* node = scene->find<InstrumentsCompassView>();
    ASSERT_TRUE(node);
    EXPECT_LE(node->frame().height(), 320 + 1e-6);
    EXPECT_GE(node->frame().minY(), -1e-6);
}

// At the app's text steps 0, 3 and 6, on the phone and the tablet, the device card's ring draws
// clear of the position texts below it: turning the ring by a little (so that every mark moves)
// changes no pixel inside the texts' frames.
TEST_F(InstrumentsCompassViewTest, TheRingDrawsClearOfThePositionsAtEveryStep) {
    struct Window {
        const char* name;
        S horizontal;
        double width;
    };
    for (const Window& window : {Window{"phone", S::compact, 176.5}, Window{"tablet", S::regular, 189.5}}) {
        for (const float step : {0.0f, 3.0f, 6.0f}) {
            SCOPED_TRACE(std::string(window.name) + " at step " + std::to_string(int(step)));
            {
                LayoutSettings settings;
                settings.fontSystemTextSize = false;
                settings.fontSliderValue = step;
            }
            auto scene = std::make_unique<Scene>(view::View(card(1)).frame(window.width, 320),
                                                 view::Size{window.width, 320});
            scene->setEnvironment([&](view::EnvironmentValues& e) {
                e.horizontalSizeClass = window.horizontal;
                e.verticalSizeClass = S::regular;
            });
            auto& state = scene->state<InstrumentsCompassView>();
            state.sources->currentLat = "45.4642";
            state.sources->currentLon = "9.19";
            scene->advance(1.0);
            std::vector<view::Rect> positions;
            for (const char* text : {"45.46 lat.", "9.19 lon."}) {
                const view::Node* node = scene->findText(text);
                ASSERT_TRUE(node) << scene->dump();
                positions.push_back(scene->frameOf(node));
            }
            ASSERT_TRUE(scene->findIdentifier("compass_ring"));
            auto shot = [&](double heading) {
                sensors.compass->send(heading);
                scene->runUntilIdle();
                return view::renderImage(scene->graph(), 2);
            };
            cairo_surface_t* before = shot(0);
            cairo_surface_t* after = shot(15);
            cairo_surface_flush(before);
            cairo_surface_flush(after);
            const int stride = cairo_image_surface_get_stride(before);
            int changed = 0;
            for (const view::Rect& r : positions)
                for (int y = int(r.minY() * 2); y < int(std::ceil(r.maxY() * 2)); ++y)
                    for (int x = int(r.minX() * 2); x < int(std::ceil(r.maxX() * 2)); ++x) {
                        const auto at = [&](cairo_surface_t* image) {
                            return reinterpret_cast<const std::uint32_t*>(
                                cairo_image_surface_get_data(image) + y * stride)[x];
                        };
                        if (at(before) != at(after)) ++changed;
                    }
            EXPECT_EQ(changed, 0) << "pixels of the positions that the ring draws over";
            cairo_surface_destroy(before);
            cairo_surface_destroy(after);
        }
    }
}
