#include <gtest/gtest.h>

#include "platform/core/ManualMainQueue.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "platform/widgetkit/Gauge.h"

namespace {

using platform::widgetkit::Gauge;

TEST(GaugeTest, TheMarkerFollowsTheValueOverTheRangeInAscendingOrder) {
    struct Case {
        double value, lower, upper, fraction;
    } cases[] = {
        {30, 25, 35, 0.5}, {25, 25, 35, 0},   {35, 25, 35, 1},
        {40, 25, 35, 1},   {-10, 25, 35, 0},   // outside: held at the ends
        {20, 20, 20, 0.5},                     // a single point
        {30, 35, 25, 0.5}, {27, 35, 25, 0.2},  // bounds the wrong way round
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Gauge::fraction(c.value, c.lower, c.upper), c.fraction) << c.value << " " << c.lower;
}

TEST(GaugeTest, DrawsItsLabelsWhateverTheBounds) {
    platform::core::ManualMainQueue::installNew();
    using namespace platform::view;
    for (auto [lower, upper] : {std::pair{25.0, 35.0}, std::pair{20.0, 20.0}, std::pair{35.0, 25.0}}) {
        Gauge gauge{30,
                    lower,
                    upper,
                    EmptyView(),
                    Text(std::string("30°")),
                    Text(std::string("low")),
                    Text(std::string("high"))};
        platform::view::testing::Scene scene(platform::widgetkit::accessoryCircularGauge(gauge), {72, 72});
        scene.runUntilIdle();
        EXPECT_TRUE(scene.findText("30°"));
        EXPECT_TRUE(scene.findText("low"));
        EXPECT_TRUE(scene.findText("high"));
    }
    EXPECT_FALSE(platform::widgetkit::localeIntegerText(-3).empty());
}

}  // namespace
