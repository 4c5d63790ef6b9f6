// The anemometer's and the pluviometer's tiles in a real window (under Xvfb in the test run): the
// Brisal turbine turns and the pluviometer's wave moves from frame to frame, and each page's chart
// answers a drag across it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "state/UserSettings.h"
#include "support/WindowDriver.h"
#include "support/WindowSnapshot.h"

namespace view = platform::view;

namespace {

class WindAndRainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::WindowDriver::displayReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        LayoutSettings().storeStartingValuesWhereMissing();
    }
    void TearDown() override { platform::core::ManualMainQueue::installNew(); }

    // Shows `tile`, checks that its part `movingIdentifier` keeps the window drawing frame after
    // frame, opens the page and drags across its chart: a point is selected while the finger is
    // down, none once it lifts.
    template <typename Tile, typename Page>
    void exercise(view::View tile, const std::string& movingIdentifier, const std::string& name) {
        platform::host::WindowHost host(
            view::NavigationView(view::View(tile.frame(190, 320).navigationTitle(std::string(name))))
                .environmentObject(settings));
        host.show();
        testing_support::WindowDriver window(host);
        ASSERT_TRUE(window.ready());
        ASSERT_TRUE(window.runUntil([&] { return window.shownState<Tile>() && host.framesDrawn() > 1; }));
        // The moving part keeps the window drawing: frame after frame, its animation runs on.
        ASSERT_TRUE(window.shownIdentifier(movingIdentifier));
        ASSERT_TRUE(window.frames(30));
        EXPECT_TRUE(host.graph().isAnimating());
        const auto png = home.path() / (name + "-tile-window.png");
        EXPECT_TRUE(testing_support::writeWindowPNG(host.window(), png.string()));

        ASSERT_TRUE(window.press(window.shownComponent<Tile>(), 0, 1));
        ASSERT_TRUE(window.release());
        ASSERT_TRUE(window.runUntil([&] {
            const auto* page = window.shownState<Page>();
            return page &&
                   window.shown([](const view::Node& n) { return n.element().typeName() == "Chart"; });
        }));
        ASSERT_TRUE(window.frames(40));  // the push and the rise
        const auto* chart =
            window.shown([](const view::Node& n) { return n.element().typeName() == "Chart"; });
        ASSERT_TRUE(window.press(chart, 60));
        const auto* page = window.shownState<Page>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(*page->chartDragActive);
        EXPECT_TRUE(page->currentActiveItem->has_value());
        ASSERT_TRUE(window.release());
        page = window.shownState<Page>();
        ASSERT_TRUE(page);
        EXPECT_FALSE(*page->chartDragActive);
        EXPECT_FALSE(page->currentActiveItem->has_value());
        host.close();
    }

    testing_support::TempHome home;
    DatabaseViewModel tables;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
    std::vector<ForecastDay> forecast = instruments_testing::tenDays([](int d, int h, Hourly& hour) {
        hour.wind_speed = 10 + d + 8 * std::sin(h / 24.0 * 6.283);
        hour.precip = std::max(0.0, 2 * std::sin(h / 24.0 * 6.283 + d));
    });
};

}  // namespace

TEST_F(WindAndRainWindowTest, TheTurbineTurnsAndTheAnemometersChartAnswersADrag) {
    exercise<InstrumentsAnemometerBrisalView, InstrumentsAnemometerDetailView>(
        view::View(InstrumentsAnemometerBrisalView{true, 1, 2, 4, "", "", "25", "200", "SSW", forecast, 1}),
        "brisal_turbine", "anemometer-brisal");
}

TEST_F(WindAndRainWindowTest, TheWaveMovesAndThePluviometersChartAnswersADrag) {
    exercise<InstrumentsPluviometerQuentaView, InstrumentsPluviometerDetailView>(
        view::View(InstrumentsPluviometerQuentaView{true, 1, 2, 5, "", "", "3.2", forecast, 1}),
        "pluviometer_water", "pluviometer-quenta");
}
