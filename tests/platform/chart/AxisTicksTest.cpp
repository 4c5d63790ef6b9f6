// Where the default axes put their ticks.
#include <gtest/gtest.h>

#include "platform/chart/AxisTicks.h"
#include "platform/core/TimeZone.h"

namespace {

using namespace platform::chart;
namespace core = platform::core;

TEST(AxisTicksTest, NumberTicksAreRoundMultiplesInsideTheDomain) {
    struct Case {
        double lower, upper;
        int desired;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 22, 6, {0, 5, 10, 15, 20}},
        {1008, 1018, 6, {1008, 1010, 1012, 1014, 1016, 1018}},
        {0, 12, 6, {0, 2, 4, 6, 8, 10, 12}},
        {-6, 8, 6, {-5, 0, 5}},
        {0, 0.5, 6, {0, 0.1, 0.2, 0.3, 0.4, 0.5}},
        {0, 17, 6, {0, 5, 10, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        const auto ticks = axis::ticks(c.lower, c.upper, axis::niceStep(c.upper - c.lower, c.desired));
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    EXPECT_EQ(axis::decimals(0.1), 1);
    EXPECT_EQ(axis::decimals(0.02), 2);
    EXPECT_EQ(axis::decimals(5), 0);
}

TEST(AxisTicksTest, AnAutomaticDomainHoldsZeroAndEndsOnTicks) {
    EXPECT_EQ(axis::automaticDomain(3, 47, 5).lower, 0);
    EXPECT_EQ(axis::automaticDomain(3, 47, 5).upper, 50);
    EXPECT_EQ(axis::automaticDomain(-7, 12, 5).lower, -10);
    EXPECT_EQ(axis::automaticDomain(0, 0, 5).upper, 1);
}

TEST(AxisTicksTest, DateTicksFallOnTheWallClocksHours) {
    const double day = 1773100800;  // 10 March 2026, 00:00 GMT
    core::TimeZone::setDefault(core::TimeZone::gmt());
    const auto sixHours = axis::dateTicks(day, day + 86400, {6, 0});
    EXPECT_EQ(sixHours,
              (std::vector<double>{day, day + 6 * 3600, day + 12 * 3600, day + 18 * 3600, day + 86400}));
    const auto twoDays = axis::dateTicks(day - 3600, day + 5 * 86400, {48, 2});
    EXPECT_EQ(twoDays, (std::vector<double>{day, day + 2 * 86400, day + 4 * 86400}));

    // Half an hour off GMT, ticks stay on the local hours: 06:00 local is 00:30 GMT.
    core::TimeZone::setDefault(*core::TimeZone::fixed(5 * 3600 + 1800));
    const auto local = axis::dateTicks(day, day + 86400, {6, 0});
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local.front(), day + 1800);
    EXPECT_EQ(local[1] - local[0], 6 * 3600);
    core::TimeZone::resetDefault();
}

TEST(AxisTicksTest, DayTicksStayOnMidnightAcrossSummerTime) {
    // Rome moves to summer time on 29 March 2026: its midnights are 23:00 GMT, then 22:00 GMT.
    core::TimeZone::setDefault(*core::TimeZone::named("Europe/Rome"));
    const double march28 = 1774652400;  // 28 March 2026, 00:00 in Rome (27 March 23:00 GMT)
    const auto ticks = axis::dateTicks(march28 - 7200, march28 + 3 * 86400, {24, 1});
    EXPECT_EQ(ticks, (std::vector<double>{march28, march28 + 86400, march28 + 2 * 86400 - 3600,
                                          march28 + 3 * 86400 - 3600}));
    // More than a thousand ticks: none.
    EXPECT_TRUE(axis::dateTicks(0, 2000 * 3600.0, {1, 0}).empty());
    core::TimeZone::resetDefault();
}

}  // namespace
