// The gradient family: two stops each, a lighter copy of the base first.

#include <gtest/gtest.h>

#include <vector>

#include "ui/AppColor.h"
#include "ui/AppGradient.h"

namespace view = platform::view;
using view::Color;
using view::Gradient;

TEST(AppGradientTest, EachGradientRunsFromTheLightenedBaseToTheBase) {
    struct Case {
        const Gradient& gradient;
        Color base;
    };
    const std::vector<Case> cases = {
        {AppGradient::redGradient(), Color::red()},
        {AppGradient::orangeGradient(), Color::orange()},
        {AppGradient::yellowGradient(), Color::yellow()},
        {AppGradient::greenGradient(), Color::green()},
        {AppGradient::blueGradient(), Color::blue()},
        {AppGradient::indigoGradient(), AppColor::systemIndigo()},
        {AppGradient::purpleGradient(), Color::purple()},
        {AppGradient::tealGradient(), AppColor::systemTeal()},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.gradient.stops.size(), 2u);
        EXPECT_EQ(c.gradient.stops[0].location, 0);
        EXPECT_EQ(c.gradient.stops[1].location, 1);
        EXPECT_EQ(c.gradient.stops[0].color, lighterColor(c.base, 0.15));
        EXPECT_EQ(c.gradient.stops[1].color, c.base);
    }
    EXPECT_EQ(&AppGradient::redGradient(), &AppGradient::redGradient());  // made once and kept
    EXPECT_EQ(&AppColor::systemTeal(), &AppColor::systemTeal());
    EXPECT_EQ(AppColor::systemIndigo(), Color::indigo());
}
