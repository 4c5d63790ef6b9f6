// The map card and the full-screen map page drawn headless at scale 2 from the devserver's
// styles and tiles, sampled; the PNGs go to <build>/map-snapshots/ for people to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "maps/MapsCurrentDetailView.h"
#include "maps/MapsCurrentView.h"
#include "maps/WeatherMapViews.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/map/MapEngine.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "state/Store.h"
#include "support/DevserverFixture.h"
#include "support/QueueDraining.h"
#include "support/TempHome.h"

namespace {

using platform::core::ManualMainQueue;
using platform::core::Settings;
using platform::view::View;
using platform::view::testing::Scene;

struct RGB {
    int r, g, b;
};

// A scene's PNG read back, sampled in points.
class Snapshot {
  public:
    Snapshot(const Scene& scene, const std::string& name) {
        const auto dir = std::filesystem::path(STRATOVANE_BINARY_DIR) / "map-snapshots";
        std::filesystem::create_directories(dir);
        const auto path = dir / (name + ".png");
        EXPECT_TRUE(scene.writePNG(path, 2));
        surface_ = cairo_image_surface_create_from_png(path.c_str());
    }
    ~Snapshot() { cairo_surface_destroy(surface_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    RGB at(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const auto p = *reinterpret_cast<const std::uint32_t*>(data + int(y * 2) * stride + int(x * 2) * 4);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

  private:
    cairo_surface_t* surface_;
};

bool near(RGB p, int r, int g, int b) {
    return std::abs(p.r - r) < 6 && std::abs(p.g - g) < 6 && std::abs(p.b - b) < 6;
}

class MapsCurrentRenderTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        queue = ManualMainQueue::installNew();
        platform::map::MapEngine::install(nullptr);
        std::string base = devserver().baseUrl();
        Settings::set("MAP_TOKEN", "devserver-map-token");
        Settings::set("MAP_BASE_STYLE_URL", base + "styles/");
        base.pop_back();
        Settings::set("OPENWEATHERMAP_BASE_URL", base);
        Settings::set("OPENWEATHERMAP_KEY", "devserver-openweathermap-key");
    }
    // The style, the tiles and the weather layer come over loopback: drains, drawing as they arrive,
    // until none is left on its way.
    void settle(Scene& scene) {
        testing_support::drainUntilQuiet(*queue, [&] {
            scene.runUntilIdle();
            return true;
        });
    }

    testing_support::TempHome home;
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(MapsCurrentRenderTest, TheCardShowsItsHeaderOverTheDarkCloudsMap) {
    auto store = std::make_shared<Store>();
    Scene scene(View(MapsCurrentView(true, "maps", "Maps", "1", 3600, "45.4642", "9.19"))
                    .frame(360, 260)
                    .environmentObject(store),
                {360, 260});
    scene.runUntilIdle();
    settle(scene);
    Snapshot image(scene, "maps-card-clouds");
    EXPECT_TRUE(near(image.at(180, 6), 0x3B, 0x4B, 0x53));  // the card between header and edge
    const auto* map = scene.find<MapsCurrentCloudsView>();
    ASSERT_TRUE(map);
    const auto frame = scene.frameOf(map);
    EXPECT_GT(frame.size.height, 100);
    const auto inside = image.at(frame.origin.x + 20, frame.origin.y + frame.size.height - 20);
    EXPECT_FALSE(near(inside, 0x3B, 0x4B, 0x53));  // the map is drawn there
    EXPECT_FALSE(near(inside, 0, 0, 0));
    // The green dot at the header's trailing end.
    const auto dot = image.at(360 - 16 - 7.5, frame.origin.y / 2);
    EXPECT_GT(dot.g, dot.r + 60);
}

TEST_F(MapsCurrentRenderTest, ThePageShowsTheTemperatureMapUnderItsOpenMenu) {
    platform::core::UserDefaults::standard().set("mapsCurrentDefaultLayer", std::int64_t{1});
    auto store = std::make_shared<Store>();
    Scene scene(View(platform::view::NavigationView(View(MapsCurrentDetailView("45.4642", "9.19"))))
                    .environmentObject(store),
                {393, 852});
    scene.runUntilIdle();
    scene.tap(scene.findIdentifier("maps_layer_button"));
    scene.runUntilIdle();
    settle(scene);
    Snapshot image(scene, "maps-page-temperature-menu");
    const auto button = scene.frameOf(scene.findIdentifier("maps_layer_button"));
    // Light appearance: a white button.
    EXPECT_TRUE(near(image.at(button.origin.x + 4, button.origin.y + button.size.height / 2), 255, 255, 255));
    const auto menu = scene.frameOf(scene.findIdentifier("maps_layer_menu"));
    EXPECT_GT(menu.origin.y, button.origin.y + button.size.height);
    const auto map = scene.frameOf(scene.find<MapsCurrentTemperatureDetailView>());
    const auto below = image.at(map.origin.x + 30, map.origin.y + map.size.height - 60);
    EXPECT_FALSE(near(below, 0, 0, 0));
    EXPECT_FALSE(near(below, 255, 255, 255));

    scene.setEnvironment(
        [](platform::view::EnvironmentValues& e) { e.colorScheme = platform::view::ColorScheme::dark; });
    scene.runUntilIdle();
    Snapshot dark(scene, "maps-page-temperature-menu-dark");
    EXPECT_TRUE(near(dark.at(button.origin.x + 4, button.origin.y + button.size.height / 2), 0, 0, 0));
}

}  // namespace
