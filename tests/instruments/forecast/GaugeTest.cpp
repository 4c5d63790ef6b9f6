// The temperature-range gauge: where the dot, the gradient and the bar go, the labels, the
// days without spread, and what the colours look like against the scale.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/forecast/GaugeRow.h"
#include "instruments/forecast/GaugeView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

GaugeView celsius(double dayMin, double dayMax, std::optional<double> value = std::nullopt) {
    return GaugeView{GaugeData(value, dayMin, dayMax, dayMin, dayMax), 0, 35};
}

}  // namespace

TEST(GaugeTest, MarkerFractionPinsTheDotToTheDaysEnds) {
    const GaugeView gauge = celsius(10, 20);
    EXPECT_EQ(gauge.markerFraction(5), 0);  // below the day's range
    EXPECT_EQ(gauge.markerFraction(10), 0);
    EXPECT_EQ(gauge.markerFraction(15), 0.5);
    EXPECT_EQ(gauge.markerFraction(20), 1);
    EXPECT_EQ(gauge.markerFraction(26), 1);  // above it
}

TEST(GaugeTest, TheGradientIsLaidOutAlongTheWholeScale) {
    const GaugeView gauge = celsius(10, 20);
    EXPECT_EQ(gauge.gradientStartPoint().x, -1);
    EXPECT_EQ(gauge.gradientEndPoint().x, 2.5);
    EXPECT_EQ(gauge.gradientStartPoint().y, 0.5);
    // The same weather gives the same points in every unit.
    const GaugeView fahrenheit{GaugeData(std::nullopt, 50, 68, 50, 68), 32, 95};
    const GaugeView kelvin{GaugeData(std::nullopt, 283.15, 293.15, 283.15, 293.15), 273.15f, 308.15f};
    for (const GaugeView& other : {fahrenheit, kelvin}) {
        EXPECT_NEAR(other.gradientStartPoint().x, -1, 1e-5);
        EXPECT_NEAR(other.gradientEndPoint().x, 2.5, 1e-5);
    }
    ASSERT_EQ(GaugeView::gradientColors().size(), 5u);
    EXPECT_EQ(GaugeView::gradientColors().front(), view::Color::cyan());
    EXPECT_EQ(GaugeView::gradientColors().back(), view::Color::red());
}

TEST(GaugeTest, BarsSitWhereTheirDaysLieOnTheTrack) {
    const GaugeRow whole{GaugeData(std::nullopt, 3, 15, 3, 15), 0, 35};
    EXPECT_EQ(whole.barStartFraction(), 0);
    EXPECT_EQ(whole.barWidthFraction(), 1);
    const GaugeRow top{GaugeData(std::nullopt, 3, 15, 12, 15), 0, 35};
    EXPECT_EQ(top.barStartFraction(), 0.75);
    EXPECT_EQ(top.barWidthFraction(), 0.25);
}

TEST(GaugeTest, RangesWithoutSpreadStayFinite) {
    // A day whose minimum is its maximum: the dot at the bar's start, one colour from the scale.
    const GaugeView flat = celsius(17.5, 17.5, 17.5);
    EXPECT_EQ(flat.markerFraction(17.5), 0);
    EXPECT_TRUE(std::isfinite(flat.gradientStartPoint().x) && std::isfinite(flat.gradientEndPoint().x));
    const auto style = flat.barStyle();
    ASSERT_TRUE(std::holds_alternative<view::Color>(style.value()));
    EXPECT_EQ(std::get<view::Color>(style.value()).resolve(view::ColorScheme::light),
              view::Color::yellow().resolve(view::ColorScheme::light));  // 17.5 °C is the scale's middle
    EXPECT_EQ(std::get<view::Color>(celsius(-10, -10).barStyle().value()).resolve(view::ColorScheme::light),
              view::Color::cyan().resolve(view::ColorScheme::light));
    // Every day equal: every bar at the start with no width.
    const GaugeRow equal{GaugeData(std::nullopt, 0, 0, 0, 0), 0, 35};
    EXPECT_EQ(equal.barStartFraction(), 0);
    EXPECT_EQ(equal.barWidthFraction(), 0);

    platform::core::ManualMainQueue::installNew();
    Scene scene(view::View(GaugeRow{GaugeData(17.5, 17.5, 17.5, 17.5, 17.5), 0, 35}).frame(300, 20),
                {300, 20});
    scene.runUntilIdle();
    const view::Node* marker = scene.findIdentifier("gauge_marker");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(std::isfinite(scene.frameOf(marker).minX()));
}

TEST(GaugeTest, LabelsTruncateTowardZero) {
    EXPECT_EQ(GaugeRow::label(12.9), "12°");
    EXPECT_EQ(GaugeRow::label(-3.7), "-3°");
    EXPECT_EQ(GaugeRow::label(-0.4), "0°");
    EXPECT_EQ(GaugeRow::label(283.149994), "283°");
    EXPECT_EQ(GaugeRow::label(std::nan("")), "");
    EXPECT_EQ(GaugeRow::label(1e300), "");
}

TEST(GaugeTest, DaysBeyondTheScaleShowItsEndColours) {
    struct Case {
        double low, high;
        view::Color colour;
    };
    for (const Case& c : std::vector<Case>{{-10, -2, view::Color::cyan()}, {36, 40, view::Color::red()}}) {
        platform::core::ManualMainQueue::installNew();
        Scene scene(
            view::View(GaugeView{GaugeData(std::nullopt, c.low, c.high, c.low, c.high), 0, 35}).frame(200, 5),
            {200, 5});
        scene.runUntilIdle();
        Pixels pixels(scene.graph());
        const auto expected = c.colour.resolve(view::ColorScheme::light);
        for (double x : {20.0, 100.0, 180.0}) {
            EXPECT_TRUE(near(pixels.at(x, 2.5), int(expected.red * 255), int(expected.green * 255),
                             int(expected.blue * 255), 3))
                << c.low << " at " << x;
        }
    }
}

TEST(GaugeTest, TheDotMovesAcrossTheBarAndOnlyTodayHasOne) {
    platform::core::ManualMainQueue::installNew();
    for (const auto& [value, shift] : std::vector<std::pair<double, double>>{{0, 0}, {15, 97.5}, {30, 195}}) {
        Scene scene(view::View(celsius(10, 20, value)).frame(200, 5), {200, 5});
        scene.runUntilIdle();
        const view::Node* marker = scene.findIdentifier("gauge_marker");
        ASSERT_TRUE(marker) << value;
        EXPECT_DOUBLE_EQ(scene.frameOf(marker).minX(), shift) << value;
    }
    Scene tomorrow(view::View(celsius(10, 20)).frame(200, 5), {200, 5});
    tomorrow.runUntilIdle();
    EXPECT_FALSE(tomorrow.findIdentifier("gauge_marker"));
}

TEST(GaugeTest, Snapshot) {
    platform::core::ManualMainQueue::installNew();
    std::vector<view::View> rows;
    const double days[][2] = {{-10, -2}, {3, 15}, {10, 20}, {17.5, 17.5}, {26, 33}, {36, 40}};
    for (const auto& d : days)
        rows.push_back(GaugeRow{
            GaugeData(d[0] == 3 ? std::optional<double>(8) : std::nullopt, -10, 40, d[0], d[1]), 0, 35});
    Scene scene(view::VStack(std::move(rows)).padding().background(view::Color(0x3B4B53)), {320, 200});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.writePNG(instruments_testing::snapshotPath("gauge-rows.png")));
}
