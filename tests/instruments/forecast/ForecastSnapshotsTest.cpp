// Pictures of the forecast cards and the ten-day page, in both appearances, for people to
// look at.

#include <gtest/gtest.h>

#include <string>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/forecast/ForecastDailyDetailView.h"
#include "instruments/forecast/ForecastDailyView.h"
#include "instruments/forecast/ForecastFixtures.h"
#include "instruments/forecast/ForecastHourlyView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "support/TempHome.h"

namespace view = platform::view;
using instruments_testing::snapshotPath;
using view::testing::Scene;

TEST(ForecastSnapshotsTest, CardsAndTheTenDayPage) {
    testing_support::TempHome home;
    instruments_testing::storeUnits({{1, 1}, {5, 12}});
    const auto forecast = forecast_fixtures::days();
    for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
        const std::string suffix = scheme == view::ColorScheme::dark ? "-dark.png" : "-light.png";
        auto shoot = [&](view::View root, view::Size size, const std::string& name) {
            platform::core::ManualMainQueue::installNew();
            Scene scene(std::move(root), size);
            scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
            scene.runUntilIdle();
            EXPECT_TRUE(scene.writePNG(snapshotPath(name + suffix)));
        };
        shoot(
            view::NavigationView(view::View(ForecastDailyView{true, "components_forecast_daily.png", "Daily",
                                                              "1", "18.4", "2024-05-06 14:30", forecast})
                                     .frame(361, 220)
                                     .padding(16)),
            {393, 320}, "forecast-daily");
        shoot(view::NavigationView(
                  view::View(ForecastDailyView{false, "", "", "1", "18.4", "2024-05-06 14:30", {}})
                      .frame(361, 220)
                      .padding(16)),
              {393, 320}, "forecast-daily-loading");
        shoot(view::View(ForecastHourlyView{true, "", "", "1", "18.4", "116", "2024-05-06 17:30", "06:12",
                                            "20:21", forecast})
                  .frame(361, 190)
                  .padding(16),
              {393, 230}, "forecast-hourly");
        shoot(view::View(ForecastHourlyView{
                             false, "", "", "1", "18.4", "116", "2024-05-06 17:30", "06:12", "20:21", {}})
                  .frame(361, 190)
                  .padding(16),
              {393, 230}, "forecast-hourly-loading");
        shoot(view::NavigationView(view::View(
                  ForecastDailyDetailView{true, "", "", "1", "18.4", "2024-05-06 14:30", forecast})),
              {393, 852}, "forecast-ten-day");
    }
}
