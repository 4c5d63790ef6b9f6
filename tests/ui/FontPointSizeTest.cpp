// The text point sizes of the app's seven size steps.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui/FontPointSize.h"

using platform::view::TextStyle;

namespace {

struct Row {
    TextStyle style;
    std::vector<float> sizes;  // steps 0 to 6
};

const std::vector<Row> kTable = {
    {TextStyle::largeTitle, {31, 32, 33, 34, 36, 38, 40}},
    {TextStyle::title, {25, 26, 27, 28, 30, 32, 34}},
    {TextStyle::title2, {19, 20, 21, 22, 24, 26, 28}},
    {TextStyle::title3, {17, 18, 19, 20, 22, 24, 26}},
    {TextStyle::headline, {14, 15, 16, 17, 19, 21, 23}},
    {TextStyle::body, {14, 15, 16, 17, 19, 21, 23}},
    {TextStyle::callout, {13, 14, 15, 16, 18, 20, 22}},
    {TextStyle::subheadline, {12, 13, 14, 15, 17, 19, 21}},
    {TextStyle::footnote, {12, 12, 12, 13, 15, 17, 19}},
    {TextStyle::caption, {11, 11, 11, 12, 14, 16, 18}},
    {TextStyle::caption2, {11, 11, 11, 11, 13, 15, 17}},
};

}  // namespace

TEST(FontPointSizeTest, EveryStyleAtEveryStepHasThePlatformSize) {
    for (const auto& row : kTable)
        for (int step = 0; step <= 6; ++step)
            EXPECT_EQ(fontPointSize(row.style, static_cast<float>(step)), row.sizes[step])
                << "style " << static_cast<int>(row.style) << " step " << step;
}

TEST(FontPointSizeTest, StepsWithoutAColumnGiveZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float step :
         {2.5f, 7.0f, -1.0f, 0.001f, 6.5f, 100.0f, nan, std::numeric_limits<float>::infinity()})
        for (const auto& row : kTable) EXPECT_EQ(fontPointSize(row.style, step), 0) << "step " << step;
}

TEST(FontPointSizeTest, NegativeZeroIsStepZero) {
    EXPECT_EQ(fontPointSize(TextStyle::body, -0.0f), 14);
    EXPECT_EQ(fontPointSize(TextStyle::caption2, -0.0f), 11);
}

TEST(FontPointSizeTest, AStyleOutsideTheElevenGivesZero) {
    EXPECT_EQ(fontPointSize(static_cast<TextStyle>(11), 3), 0);
    EXPECT_EQ(fontPointSize(static_cast<TextStyle>(-1), 3), 0);
}
