// The hourly charts' shared behaviour over a scripted chart proxy and the manual clock: the
// points' hours, the drag, the rise and the day change.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/FakeChartProxy.h"
#include "instruments/kit/HourlyChart.h"
#include "platform/view/Component.h"
#include "weather/DateHelpers.h"

using platform::chart::AnnotationPosition;
using platform::core::Date;
using platform::core::TimeZone;

namespace {

struct Point {
    platform::core::UUID id;
    Date hour;
    std::optional<std::int64_t> value;
    bool animate = false;
    friend bool operator==(const Point&, const Point&) = default;
};

// The page's fields the chart works on, as plain values behind bindings.
struct Page {
    std::vector<Point> points;
    std::optional<Point> currentActiveItem;
    double plotWidth = 0;
    bool chartDragActive = false;
    bool todayForecastActive = true;
    std::int64_t selectedDay = 0;

    template <typename T>
    static platform::view::Binding<T> bind(T& field) {
        return platform::view::Binding<T>([&field] { return field; },
                                          [&field](T v) { field = std::move(v); });
    }
    HourlyChartModel<Point> model() {
        return {bind(points),          bind(currentActiveItem),   bind(plotWidth),
                bind(chartDragActive), bind(todayForecastActive), bind(selectedDay)};
    }
};

std::vector<std::optional<std::int64_t>> values(std::int64_t base) {
    std::vector<std::optional<std::int64_t>> v;
    for (int h = 0; h < 24; ++h) v.push_back(base + h);
    return v;
}

class HourlyChartTest : public instruments_testing::InstrumentTest {};

}  // namespace

TEST_F(HourlyChartTest, PointsStandOnThePlacesDayAndTheRuleAtItsTime) {
    // The device in GMT at 10:20; a place 5.5 hours ahead: its day is the one of 15:50.
    const Date now{instruments_testing::kNow};
    const auto hours = hourly_chart::pointHours(now, 5.5);
    ASSERT_EQ(hours.size(), 24u);
    const Date midnight = dateFromDayString("2026-03-10");
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(hours[std::size_t(h)], midnight.addingTimeInterval(h * 3600.0)) << h;
    EXPECT_EQ(timeString(hourly_chart::currentHourDate(now, 5.5)), "15:50");
    EXPECT_EQ(hourly_chart::hourOf(hourly_chart::currentHourDate(now, 5.5)), 15);
    EXPECT_EQ(hourly_chart::placeHour(now, 5.5), 15);
    EXPECT_EQ(hourly_chart::placeHour(now, -10.5), 23);  // 23:50 of the day before

    // 23:30 at the place is still the place's day; 00:30 the next one.
    EXPECT_EQ(hourly_chart::pointHours(now, 13.1)[0], midnight);
    EXPECT_EQ(hourly_chart::pointHours(now, 14.5)[0], midnight.addingTimeInterval(86400));

    // An offset that is no number, or no place's (beyond 18 hours), leaves UTC's day and hour.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::infinity(), 20.0, -18.5, 1e300}) {
        EXPECT_EQ(hourly_chart::pointHours(now, bad)[0], midnight) << bad;
        EXPECT_EQ(hourly_chart::currentHourDate(now, bad), now) << bad;
        EXPECT_EQ(hourly_chart::placeHour(now, bad), 10) << bad;
    }
}

TEST_F(HourlyChartTest, TheDevicesSummerTimeMovesNoneOfThePlacesHours) {
    // New York's clocks go from 02:00 to 03:00 on 8 March 2026. At 06:20 UTC (01:20 on the
    // device, still standard time) a place at +9 reads 15:20, which the device's calendar reads
    // at 19:20 UTC, in summer time: the device's offset is the one of the place's time, not of
    // now.
    TimeZone::setDefault(*TimeZone::named("America/New_York"));
    const Date now{1772950800};
    const Date rule = hourly_chart::currentHourDate(now, 9);
    EXPECT_EQ(rule, Date{1772997600});
    EXPECT_EQ(timeString(rule), "15:20");
    EXPECT_EQ(hourly_chart::placeHour(now, 9), 15);
    const auto hours = hourly_chart::pointHours(now, 9);
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[0], Date{1772946000});   // 00:00 EST
    EXPECT_EQ(hours[1], Date{1772949600});   // 01:00 EST
    EXPECT_EQ(hours[3], Date{1772953200});   // 03:00 EDT
    EXPECT_EQ(hours[2], hours[3]);           // 02:00 does not exist that day: the next time that does
    EXPECT_EQ(hours[15], Date{1772996400});  // 15:00 EDT
    for (int h = 3; h < 24; ++h) EXPECT_EQ(hourly_chart::hourOf(hours[std::size_t(h)]), h);
}

TEST_F(HourlyChartTest, BuildsTwentyFourUnrevealedPointsAndLeavesMissingHoursWithoutAValue) {
    std::vector<std::optional<std::int64_t>> short_{1, std::nullopt, 3};
    const auto points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, short_);
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(points[0].value, 1);
    EXPECT_EQ(points[1].value, std::nullopt);
    EXPECT_EQ(points[2].value, 3);
    EXPECT_EQ(points[3].value, std::nullopt);  // past the day's list
    EXPECT_EQ(points[23].value, std::nullopt);
    for (const auto& p : points) EXPECT_FALSE(p.animate);
    EXPECT_FALSE(points[0].id == points[1].id);
}

TEST_F(HourlyChartTest, TheFirstPointOfTheHourUnderTheFingerIsSelected) {
    Page page;
    const Date midnight = dateFromDayString("2026-03-10");
    page.points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, values(10));
    // A second point at 12:00 of another day: only the hour of day counts, and the first wins.
    Point late{platform::core::UUID(), midnight.addingTimeInterval(86400 + 12 * 3600.0), 99, false};
    page.points.insert(page.points.begin() + 20, late);
    FakeChartProxy proxy = FakeChartProxy::overDay(midnight, 240);

    hourly_chart::selectHourAtLocation(page.model(), proxy, 125);  // 12:30
    ASSERT_TRUE(page.currentActiveItem);
    EXPECT_EQ(page.currentActiveItem->id, page.points[12].id);
    EXPECT_EQ(page.currentActiveItem->value, 22);
    EXPECT_EQ(page.plotWidth, 240);
    EXPECT_TRUE(page.chartDragActive);
    EXPECT_FALSE(page.todayForecastActive);

    // A date of the next day at 00:30 selects hour 0.
    proxy.dates = [&](double) { return std::optional<Date>(midnight.addingTimeInterval(86400 + 1800)); };
    hourly_chart::selectHourAtLocation(page.model(), proxy, 3);
    EXPECT_EQ(page.currentActiveItem->id, page.points[0].id);
}

TEST_F(HourlyChartTest, NoDateFromTheProxyStopsAfterTheFlags) {
    Page page;
    page.points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, values(10));
    FakeChartProxy proxy = FakeChartProxy::overDay(dateFromDayString("2026-03-10"), 240);
    hourly_chart::selectHourAtLocation(page.model(), proxy, 50);
    const auto selected = page.currentActiveItem;
    ASSERT_TRUE(selected);

    proxy.width = 500;
    page.chartDragActive = false;
    page.todayForecastActive = true;
    hourly_chart::selectHourAtLocation(page.model(), proxy, -20);  // off the plot: no date
    EXPECT_EQ(proxy.asked.back(), -20);
    EXPECT_TRUE(page.chartDragActive);
    EXPECT_FALSE(page.todayForecastActive);
    EXPECT_EQ(page.currentActiveItem, selected);
    EXPECT_EQ(page.plotWidth, 240);
}

TEST_F(HourlyChartTest, TheEndOfADragBringsTheCurrentHourRuleBackOnTheFirstDayOnly) {
    for (const std::int64_t day : {0, 1, 9}) {
        Page page;
        page.selectedDay = day;
        page.points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, values(10));
        FakeChartProxy proxy = FakeChartProxy::overDay(dateFromDayString("2026-03-10"), 240);
        hourly_chart::selectHourAtLocation(page.model(), proxy, 100);
        hourly_chart::endChartDrag(page.model());
        EXPECT_FALSE(page.chartDragActive) << day;
        EXPECT_FALSE(page.currentActiveItem) << day;
        EXPECT_EQ(page.todayForecastActive, day == 0) << day;
    }
}

TEST_F(HourlyChartTest, PointsRiseOnlyOnceTheQueueDrainsAndAStepWhosePointIsGoneWritesNothing) {
    Page page;
    page.points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, values(10));
    hourly_chart::reveal(page.model().points);
    for (const auto& p : page.points) EXPECT_FALSE(p.animate);
    EXPECT_EQ(queue->pendingCount(), 24u);
    queue->runUntilIdle();
    for (const auto& p : page.points) EXPECT_TRUE(p.animate);

    // Rebuilt shorter between the queueing and the steps: the steps past its end write nothing.
    page.points = hourly_chart::buildPoints<Point>(Date{instruments_testing::kNow}, 0, values(10));
    hourly_chart::reveal(page.model().points);
    page.points.resize(5);
    queue->runUntilIdle();
    ASSERT_EQ(page.points.size(), 5u);
    for (const auto& p : page.points) EXPECT_TRUE(p.animate);

    // Nothing to rise, nothing queued.
    page.points.clear();
    hourly_chart::reveal(page.model().points);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST_F(HourlyChartTest, ADayChangeKeepsIdsHoursAndRiseAndSetsTheRuleForTheFirstDayOnly) {
    Page page;
    auto model = page.model();
    hourly_chart::rebuild(model, Date{instruments_testing::kNow}, 0, values(10));
    hourly_chart::reveal(model.points);
    queue->runUntilIdle();
    const auto before = page.points;

    std::vector<std::optional<std::int64_t>> third = values(50);
    third[7] = std::nullopt;
    third.resize(20);  // a short day
    hourly_chart::showDay(model, 3, third);
    EXPECT_FALSE(page.todayForecastActive);
    ASSERT_EQ(page.points.size(), 24u);
    for (std::size_t h = 0; h < 24; ++h) {
        EXPECT_EQ(page.points[h].id, before[h].id);
        EXPECT_EQ(page.points[h].hour, before[h].hour);
        EXPECT_TRUE(page.points[h].animate);
    }
    EXPECT_EQ(page.points[0].value, 50);
    EXPECT_EQ(page.points[7].value, std::nullopt);
    EXPECT_EQ(page.points[19].value, 69);
    EXPECT_EQ(page.points[20].value, std::nullopt);  // no day's value stays from another day

    hourly_chart::showDay(model, 0, values(10));
    EXPECT_TRUE(page.todayForecastActive);
    EXPECT_EQ(page.points[7].value, 17);

    // Shown again with another day chosen: that day's values under the same chip, the rule
    // hidden.
    page.selectedDay = 4;
    hourly_chart::rebuild(model, Date{instruments_testing::kNow}, 0, values(40));
    EXPECT_FALSE(page.todayForecastActive);
    EXPECT_EQ(page.points[0].value, 40);
    EXPECT_FALSE(page.points[0].animate);
}

TEST_F(HourlyChartTest, TheSelectionBoxStandsBesideTheRuleNearTheEnds) {
    const auto hours = hourly_chart::pointHours(Date{instruments_testing::kNow}, 0);
    struct Case {
        int hour;
        std::size_t first, second;
        AnnotationPosition side;
    };
    for (const Case c :
         {Case{0, 3, 20, AnnotationPosition::topTrailing}, Case{2, 3, 20, AnnotationPosition::topTrailing},
          Case{3, 3, 20, AnnotationPosition::top}, Case{20, 3, 20, AnnotationPosition::top},
          Case{21, 3, 20, AnnotationPosition::topLeading}, Case{4, 5, 18, AnnotationPosition::topTrailing},
          Case{5, 5, 18, AnnotationPosition::top}, Case{18, 5, 18, AnnotationPosition::top},
          Case{19, 5, 18, AnnotationPosition::topLeading}})
        EXPECT_EQ(hourly_chart::selectionSide(hours, hours[std::size_t(c.hour)], c.first, c.second), c.side)
            << c.hour << " " << c.first;
    // Fewer points than the thresholds: above the rule.
    const std::vector<Date> few(hours.begin(), hours.begin() + 2);
    EXPECT_EQ(hourly_chart::selectionSide(few, few[0], 3, 20), AnnotationPosition::top);
}

TEST_F(HourlyChartTest, ExtremesAndValuesCountOnlyThePointsThatHaveAValue) {
    auto points = hourly_chart::buildPoints<Point>(
        Date{instruments_testing::kNow}, 0,
        std::vector<std::optional<std::int64_t>>{std::nullopt, -4, 7, std::nullopt, 3});
    const auto range = hourly_chart::extremes(points);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 7);
    EXPECT_EQ(range->second, -4);
    EXPECT_EQ(hourly_chart::valueAt(points, 2), 7);
    EXPECT_EQ(hourly_chart::valueAt(points, 40), std::nullopt);
    EXPECT_FALSE(hourly_chart::extremes(std::vector<Point>{}));
    EXPECT_FALSE(hourly_chart::extremes(hourly_chart::buildPoints<Point>(
        Date{instruments_testing::kNow}, 0, std::vector<std::optional<std::int64_t>>{})));
}
