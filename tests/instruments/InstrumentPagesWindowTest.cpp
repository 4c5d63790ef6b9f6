// The instruments' tiles opening their detail pages in a real window (under Xvfb in the
// test run): the link pushes the page, its chart rises, and the window's drawing is written to
// a PNG for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerView.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerView.h"
#include "instruments/sensors/SensorAboutPages.h"
#include "instruments/sensors/SensorsHumidityView.h"
#include "instruments/sensors/SensorsPressureView.h"
#include "instruments/sensors/SensorsRainView.h"
#include "instruments/sensors/SensorsSunriseView.h"
#include "instruments/sensors/SensorsSunsetView.h"
#include "instruments/sensors/SensorsTemperatureView.h"
#include "instruments/sensors/SensorsUvView.h"
#include "instruments/sensors/SensorsWindView.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/sky/InstrumentsSkyView.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/thermometer/InstrumentsThermometerView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/FakePressureSource.h"
#include "state/UserSettings.h"
#include "support/WindowDriver.h"
#include "support/WindowSnapshot.h"

namespace view = platform::view;

namespace {

template <typename C>
const typename C::State* stateOf(testing_support::WindowDriver& window) {
    const auto* node = window.shownComponent<C>();
    return node ? platform::view::componentState<C>(*node) : nullptr;
}

class InstrumentPagesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        LayoutSettings().storeStartingValuesWhereMissing();
        platform::sensors::PressureSource::install(std::make_shared<platform::sensors::FakePressureSource>());
    }
    void TearDown() override {
        platform::sensors::PressureSource::install(nullptr);
        platform::core::ManualMainQueue::installNew();
    }

    // Shows `tile` in a window, taps it and waits until `Page`'s chart has risen. A tile whose
    // reading turns a needle draws more than one frame before it settles; `frames` of them.
    template <typename Tile, typename Page>
    void open(view::View tile, const std::string& name, std::size_t frames = 2) {
        platform::host::WindowHost host(
            view::NavigationView(view::View(tile.frame(175, 320).navigationTitle(std::string(name))))
                .environmentObject(settings));
        host.show();
        testing_support::WindowDriver window(host);
        ASSERT_TRUE(window.ready());
        // A tile that neither turns nor rises draws its one frame.
        ASSERT_TRUE(window.runUntil(
            [&] { return stateOf<Tile>(window) && std::size_t(host.framesDrawn()) >= frames; }));
        ASSERT_TRUE(window.click(window.shownComponent<Tile>()));
        ASSERT_TRUE(window.runUntil([&] {
            const auto* page = stateOf<Page>(window);
            if (!page || page->points->empty()) return false;
            for (const auto& p : *page->points)
                if (!p.animate) return false;
            return true;
        }));
        // The rise drawn to its end, with nothing else asking for a frame.
        ASSERT_TRUE(window.runUntil([&] { return !host.graph().isAnimating(); }));
        EXPECT_TRUE(window.runUntil([&] {
            return !host.graph().needsUpdate() && window.showsTheWholeTree();
        })) << name
            << ": the last frame of the rise is not on the screen";
        writePNG(host, name);
        host.close();
    }

    void writePNG(platform::host::WindowHost& host, const std::string& name) {
        const auto png = home.path() / (name + "-window.png");
        EXPECT_TRUE(testing_support::writeWindowPNG(host.window(), png.string()));
        if (const char* keep = std::getenv("STRATOVANE_KEEP_SCREENSHOTS")) {
            std::error_code ec;
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

    testing_support::TempHome home;
    DatabaseViewModel tables;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
    std::vector<ForecastDay> forecast = instruments_testing::tenDays([](int d, int h, Hourly& hour) {
        hour.temperature = 8 + d + 6 * std::sin(h / 24.0 * 6.283 - 2);
        hour.pressure = 1010 + d + h / 4.0;
        hour.humidity = 55 + int(20 * std::cos(h / 24.0 * 6.283));
        hour.visibility = 6 + d + 8 * std::sin(h / 24.0 * 6.283);
        hour.uv_index = std::max(0, int(9 * std::sin((h - 6) / 14.0 * 3.1416)));
        hour.weather_code = h < 12 ? 113 : 176;
    });
};

}  // namespace

TEST_F(InstrumentPagesWindowTest, EachTileOpensItsPageWhoseChartRises) {
    open<InstrumentsThermometerView, InstrumentsThermometerDetailView>(
        view::View(InstrumentsThermometerView{true, 1, 2, 0, "", "", "14", "12", forecast, 1}),
        "thermometer");
    open<InstrumentsBarometerView, InstrumentsBarometerDetailView>(
        view::View(InstrumentsBarometerView{true, 1, 2, 0, "", "", "1013", forecast, 1}), "barometer");
    open<InstrumentsHygrometerView, InstrumentsHygrometerDetailView>(
        view::View(InstrumentsHygrometerView{true, 1, 2, 0, "", "", "60", forecast, 1}), "hygrometer");
    open<InstrumentsVisibilityView, InstrumentsVisibilityDetailView>(
        view::View(InstrumentsVisibilityView{true, 1, 2, 0, "", "", "1", "12", forecast, 1}), "visibility",
        1);
    open<InstrumentsUvMeterView, InstrumentsUvMeterDetailView>(
        view::View(InstrumentsUvMeterView{true, 1, 2, 0, "", "", "6", forecast, 1, "06:45", "20:10"}),
        "uv-meter");
    open<InstrumentsSkyView, InstrumentsSkyDetailView>(
        view::View(InstrumentsSkyView{true, 1, 2, 0, "14", "12", forecast, 1, "", "", "1", "10", "113",
                                      "06:45", "20:10"}),
        "sky", 1);
}

TEST_F(InstrumentPagesWindowTest, TheSensorTilesAtTheLargestTextSizeOpenTheirPages) {
    {
        LayoutSettings layout;
        layout.fontSystemTextSize = true;
    }
    using namespace platform::view;
    // Two tiles a row at the dashboard's sensor height, the rows scrolling.
    auto pair = [](View a, View b) { return HStack({a.frame(175, 180), b.frame(175, 180)}); };
    View tiles = VStack(
        {pair(SensorsTemperatureView{true, "", "", "21", "19"}, SensorsPressureView{true, "", "", "1013"}),
         pair(SensorsHumidityView{true, "", "", "65%"}, SensorsUvView{true, "", "", "5", "uv"}),
         pair(SensorsSunriseView{true, "", "", "07:10", ""}, SensorsSunsetView{true, "", "", "19:30", ""}),
         pair(SensorsWindView{true, "", "", "12", "km/h", "NNE"},
              SensorsRainView{true, "", "", "2.5", "mm"})});
    platform::host::WindowHost host(
        NavigationView(ScrollView(tiles)
                           .navigationTitle(std::string("Sensors"))
                           .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_))
            .environment([](EnvironmentValues& e) { e.dynamicTypeSize = DynamicTypeSize::accessibility5; })
            .environmentObject(settings));
    host.show();
    testing_support::WindowDriver window(host);
    ASSERT_TRUE(window.ready());
    ASSERT_TRUE(window.runUntil([&] { return window.shownText("1013 mBar") && host.framesDrawn() >= 1; }));
    writePNG(host, "sensor-tiles-largest-text");
    // The type stops at the largest standard size.
    EXPECT_EQ(view::textLayoutOf(*window.shownText("1013 mBar"))->fontSize,
              Font::pointSize(TextStyle::title3, DynamicTypeSize::xxxLarge));

    ASSERT_TRUE(window.click(window.shownText("07:10")));
    ASSERT_TRUE(
        window.runUntil([&] { return window.shownComponent<SensorsSunriseDetailView>() != nullptr; }));
    ASSERT_TRUE(window.runUntil([&] { return !host.graph().isAnimating(); }));
    writePNG(host, "sensor-sunrise-about");
    ASSERT_TRUE(window.click(window.shownIdentifier("about_row")));
    ASSERT_TRUE(
        window.runUntil([&] { return window.shownComponent<SensorsSunriseInfoSunriseView>() != nullptr; }));
    ASSERT_TRUE(window.runUntil([&] { return !host.graph().isAnimating(); }));
    writePNG(host, "sensor-sunrise-information");
    host.close();
}
