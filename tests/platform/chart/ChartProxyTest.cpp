// The proxy a chart gives its overlay: dates at x positions and the plot's size.
#include <gtest/gtest.h>

#include <memory>

#include "ChartFixtures.h"

namespace {

using namespace chart_fixtures;
using namespace platform::view;
using platform::view::testing::Scene;

// A chart of one day whose overlay hands its proxy out.
View dayChart(std::shared_ptr<std::optional<ChartProxy>> proxy, std::vector<HourPoint> points) {
    return Chart(points, [](const HourPoint& p) -> ChartContent { return LineMark(hourX(p), valueY(p)); })
        .chartYScale(0, 10)
        .chartOverlay(alignment::center, [proxy](const ChartProxy& given) {
            *proxy = given;
            return Rectangle().fill(Color::clear());
        });
}

TEST(ChartProxyTest, TurnsXPositionsIntoDatesInsideTheDomain) {
    PinnedDevice device;
    auto proxy = std::make_shared<std::optional<ChartProxy>>();
    Scene scene(dayChart(proxy, hourlyPoints(dayCurve(2, 9))), {393, 250});
    scene.runUntilIdle();
    ASSERT_TRUE(*proxy);
    const Rect plot = layoutIn(scene).plotFrame;
    EXPECT_EQ((*proxy)->plotAreaSize(), plot.size);
    const double band = plot.width() / 24;
    struct Case {
        const char* name;
        double x;
        std::optional<core::Date> date;
    };
    const Case cases[] = {
        {"leading edge", 0, hour(0)},
        {"centre of the first band", 0.5 * band, hour(0, 30)},
        {"centre of the band of 12:00", 12.5 * band, hour(12, 30)},
        {"centre of the last band", 23.5 * band, hour(23, 30)},
        {"trailing edge", plot.width(), hour(24)},
        {"left of the plot", -1, std::nullopt},
        {"right of the plot, over the y labels", plot.width() + 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto date = (*proxy)->value(c.x);
        ASSERT_EQ(bool(date), bool(c.date));
        if (date) {
            EXPECT_NEAR(date->timeIntervalSince1970, c.date->timeIntervalSince1970, 1e-3);
            EXPECT_NEAR(*(*proxy)->position(*c.date), c.x, 1e-6);
        }
    }
}

TEST(ChartProxyTest, GivesNoDateWithoutMarks) {
    PinnedDevice device;
    auto proxy = std::make_shared<std::optional<ChartProxy>>();
    Scene scene(dayChart(proxy, {}), {393, 250});
    scene.runUntilIdle();
    EXPECT_FALSE((*proxy)->value(100));
    EXPECT_GT((*proxy)->plotAreaSize().width, 300);
}

TEST(ChartProxyTest, AnswersFromTheLatestLayout) {
    PinnedDevice device;
    auto proxy = std::make_shared<std::optional<ChartProxy>>();
    Scene scene(dayChart(proxy, hourlyPoints(dayCurve(2, 9))), {393, 250});
    scene.runUntilIdle();
    const ChartProxy kept = **proxy;
    const double before = kept.plotAreaSize().width;
    scene.setSize({200, 250});
    scene.runUntilIdle();
    EXPECT_EQ(kept.plotAreaSize(), layoutIn(scene).plotFrame.size);
    EXPECT_LT(kept.plotAreaSize().width, before);
    EXPECT_NEAR(kept.value(kept.plotAreaSize().width / 2)->timeIntervalSince1970,
                hour(12).timeIntervalSince1970, 1e-3);
}

}  // namespace
