// The places tab in a real window (under Xvfb in the test run): it fills in from the devserver
// with a simulated device, and the window's drawing is written to a PNG for people to look at.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>

#include "LocationTestSupport.h"
#include "location/LocationView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "state/LocalizedString.h"
#include "support/OwnDisplay.h"
#include "support/WindowSnapshot.h"

namespace {

using location_testing::ScopedSettings;
namespace view = platform::view;

const LocationView::State* findScreen(const view::Node& node) {
    if (auto* state = view::componentState<LocationView>(node)) return state;
    for (const auto& child : node.children())
        if (auto* found = findScreen(*child)) return found;
    return nullptr;
}

// Runs the GLib main loop until `done` holds or 20 seconds pass.
bool runUntil(const std::function<bool()>& done) {
    gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (!done()) {
        if (g_get_monotonic_time() > deadline) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    }
    return true;
}

class LocationViewWindowTest : public location_testing::DevserverPlacesTest {};

TEST_F(LocationViewWindowTest, TheTabFillsInWithTheDevicePositionAndItsWeather) {
    ASSERT_TRUE(testing_support::useOwnDisplay());
    setenv("GSK_RENDERER", "cairo", 0);
    setenv("GDK_DEBUG", "gl-disable", 0);
    ASSERT_TRUE(platform::host::WindowHost::displayAvailable());
    platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
    // The simulated device, geocoded by the devserver: the sources the run command uses.
    platform::sensors::LocationService::install(nullptr);
    platform::sensors::GeocoderBackend::install(nullptr);
    ScopedSettings simulated({{"SENSORS", "simulated"},
                              {"SIMULATED_LATITUDE", "45.4642"},
                              {"SIMULATED_LONGITUDE", "9.19"},
                              {"GEOCODER_BASE_URL", devserver().baseUrl()}});
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    placeCard(oslo);
    addPlace("Lima", "-12.04", "-77.03");

    int tab = 1;
    view::Binding<int> selected([&] { return tab; }, [&](int v) { tab = v; });
    auto settings = std::make_shared<UserSettings>();
    platform::host::WindowHost host(
        view::View(
            view::NavigationView(view::View(LocationView{selected})
                                     .navigationTitle(localizedString("location_title", "LocationView"))))
            .environmentObject(settings));
    host.show();
    const LocationView::State* screen = nullptr;
    ASSERT_TRUE(runUntil([&] {
        screen = host.graph().root() ? findScreen(*host.graph().root()) : nullptr;
        // The backend keeps no coordinates for a new user's device position: its row's weather
        // comes with the named fix, in a second request.
        return screen && *screen->weatherLoaded && screen->rowWeather->device &&
               !screen->locationManager->currentCity->empty() && host.framesDrawn() > 0;
    }));
    EXPECT_EQ(
        screen->rowWeather->places.front(),
        (WeatherService::Place{*screen->locationManager->currentLat, *screen->locationManager->currentLon}));
    EXPECT_EQ((*screen->weatherVM)->current_temperature_arr().size(), 3u);
    EXPECT_EQ(*screen->locationManager->currentCity, "Milan");
    EXPECT_EQ(screen->location->size(), 2u);
    runUntil([&, frames = host.framesDrawn()] { return host.framesDrawn() > frames; });
    auto png = home.path() / "places-window.png";
    EXPECT_TRUE(testing_support::writeWindowPNG(host.window(), png.string()));
    if (const char* keep = std::getenv("STRATOVANE_KEEP_SCREENSHOTS")) {
        std::error_code ec;
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "places-window.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    host.close();
    platform::sensors::LocationService::install(nullptr);
    platform::sensors::GeocoderBackend::install(nullptr);
    platform::core::ManualMainQueue::installNew();
}

}  // namespace
