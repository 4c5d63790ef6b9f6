// The visibility page: its points in kilometres or miles, the summary line, the chart's domain,
// the day chips, the drag with its box and rule, the rise on the manual clock and short data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/FakeChartProxy.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

constexpr std::int64_t KM = UnitOption::kilometres, MI = UnitOption::miles;

using Page = InstrumentsVisibilityDetailView;

ForecastVisibilityData point(double value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

std::string summary(const char* max, const char* min, const std::string& unit) {
    return view::localizedText("instruments_visibility_detail_section_forecast_max") + " " + max + " " +
           unit + ", " + view::localizedText("instruments_visibility_detail_section_forecast_min") + " " +
           min + " " + unit;
}

class InstrumentsVisibilityDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h is d + h / 2 km, so day 3 at 14:00 is 10 km.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.visibility = d + h / 2.0; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, double offset = 0,
                                 std::int64_t skin = 0) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(Page{true, 1, 2, skin, std::move(forecast), offset})),
            view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    static const platform::chart::ChartLayout& chart(const Scene& scene) {
        return *platform::chart::layoutOf(*scene.find("Chart"));
    }
};

}  // namespace

TEST_F(InstrumentsVisibilityDetailViewTest, DayValuesAreKilometresOrMilesAndZeroWhereTheForecastHasNone) {
    auto forecast = days();
    forecast[1].hourly->resize(10);
    (*forecast[1].hourly)[2].visibility.reset();
    (*forecast[1].hourly)[3].visibility = -4;
    forecast[2].hourly.reset();
    const auto km = Page::dayValues(forecast, 0, KM);
    ASSERT_EQ(km.size(), 24u);
    EXPECT_EQ(km[0], 0.0);
    EXPECT_EQ(km[23], 11.5);
    EXPECT_DOUBLE_EQ(*Page::dayValues(forecast, 0, MI)[20], 10 * 0.621371);
    const auto short1 = Page::dayValues(forecast, 1, KM);
    ASSERT_EQ(short1.size(), 24u);
    EXPECT_EQ(short1[1], 1.5);
    EXPECT_EQ(short1[2], 0.0);
    EXPECT_EQ(short1[3], 0.0);
    EXPECT_EQ(short1[12], 0.0);
    for (std::int64_t day : {2, 10, -1})
        for (const auto& v : Page::dayValues(forecast, day, KM)) EXPECT_EQ(v, 0.0) << day;
    for (const auto& v : Page::dayValues({}, 0, MI)) EXPECT_EQ(v, 0.0);
}

TEST_F(InstrumentsVisibilityDetailViewTest, TheSummaryGivesTheDaysExtremesInTheUnitAndABlankWhileDragging) {
    const std::vector<ForecastVisibilityData> points{point(20), point(3.4), point(12.6)};
    EXPECT_EQ(Page::forecastSummary(points, KM, false), summary("20", "3", "km"));
    EXPECT_EQ(Page::forecastSummary({point(20 * 0.621371), point(7.83)}, MI, false),
              summary("12.4", "7.8", "mi"));
    EXPECT_EQ(Page::forecastSummary(points, KM, true), " ");
    EXPECT_EQ(Page::forecastSummary({}, KM, false), summary("0", "0", "km"));
    EXPECT_EQ(Page::valueText(12.6, KM), "13 km");
    EXPECT_EQ(Page::valueText(7.83, MI), "7.8 mi");
}

TEST_F(InstrumentsVisibilityDetailViewTest, TheDomainRunsFromZeroToTwoAboveTheHighestValue) {
    EXPECT_EQ(Page::yDomain(std::vector<ForecastVisibilityData>(12, point(12))),
              (std::pair<double, double>{0, 14}));
    EXPECT_EQ(Page::yDomain(std::vector<ForecastVisibilityData>(24, point(0))),
              (std::pair<double, double>{0, 2}));
    EXPECT_EQ(Page::yDomain({}), (std::pair<double, double>{0, 2}));
    EXPECT_EQ(Page::yDomain({point(-1), point(5)}), (std::pair<double, double>{-3, 7}));
}

TEST_F(InstrumentsVisibilityDetailViewTest, ShowsTheFirstDayInTheStoredUnitAndRisesIntoItOnTheClock) {
    storeUnit(3, 11);  // miles
    auto scene = std::make_unique<Scene>(view::NavigationStack(view::View(Page{true, 1, 2, 0, days(), 0})),
                                         view::Size{393, 852});
    scene->runUntilIdle();
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, MI);
    ASSERT_EQ(state.forecastVisibilityData->size(), 24u);
    for (const auto& p : *state.forecastVisibilityData)
        EXPECT_TRUE(p.animate) << "the rise has been queued and run";
    EXPECT_DOUBLE_EQ(*state.forecastVisibilityData->at(20).value, 10 * 0.621371);
    // The line rises from the zero line over half a second on the clock.
    auto heightAt = [&](std::size_t hour) {
        const auto& layout = chart(*scene);
        return layout.plotFrame.maxY() - layout.vertices(layout.lineSeries).at(hour).y;
    };
    const double start = heightAt(20);
    scene->advance(0.25);
    const double midway = heightAt(20);
    scene->runAnimations();
    const double end = heightAt(20);
    EXPECT_LT(start, midway);
    EXPECT_LT(midway, end);
    EXPECT_TRUE(scene->findText(summary("7.1", "0.0", "mi")));
    EXPECT_TRUE(*state.todayForecastActive);
    EXPECT_DOUBLE_EQ(chart(*scene).y.domainUpper, 11.5 * 0.621371 + 2);
    scene->writePNG(instruments_testing::snapshotPath("visibility-page.png"));
}

TEST_F(InstrumentsVisibilityDetailViewTest, AChipShowsItsDaysVisibilityAndSummary) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    scene->tap(scene->findIdentifier("day_chip_3"));
    scene->runAnimations();
    EXPECT_EQ(state.forecastVisibilityData->at(14).value, 10.0);
    // 3 to 14.5 km; printf writes the tie 14.5 as 14.
    EXPECT_TRUE(scene->findText(summary("14", "3", "km")));

    // Back from the information page the chosen day is rebuilt.
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    EXPECT_EQ(state.forecastVisibilityData->at(14).value, 10.0);
}

TEST_F(InstrumentsVisibilityDetailViewTest, TheCurrentHourRuleStandsAtThePlacesTimeWithThatHoursValue) {
    // GMT 10:20 on the device, a place 4 hours ahead: the rule at 14:20 with point 14's value.
    auto scene = mount(days(), 4);
    const auto rules = chart(*scene).ofKind(platform::chart::MarkKind::rule);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_DOUBLE_EQ(rules[0]->x.start,
                     platform::core::Date{instruments_testing::kNow}.timeIntervalSince1970 + 4 * 3600);
    EXPECT_TRUE(scene->findText("7 km"));
}

TEST_F(InstrumentsVisibilityDetailViewTest, ADragSelectsAnHourWithItsBoxBesideOrAboveTheOffsetRule) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    const auto& plot = chart(*scene).plotFrame;
    const double band = plot.width() / 24;
    struct Case {
        int hour;
        const char* time;
        const char* value;  // the hour's half, in the box
        int side;           // -1 the box to the left of the rule, 0 above it, 1 to the right
    };
    for (const Case c :
         {Case{0, "00:00", "0 km", 1}, Case{2, "02:00", "1 km", 1}, Case{3, "03:00", "2 km", 0},
          Case{20, "20:00", "10 km", 0}, Case{21, "21:00", "10 km", -1}, Case{23, "23:00", "12 km", -1}}) {
        SCOPED_TRACE(c.time);
        auto& pointer = scene->pointer();
        const view::Point at{plot.minX() + (c.hour + 0.5) * band, plot.midY()};
        pointer.down({at.x + (c.hour < 12 ? band : -band), at.y});
        pointer.move(at);
        scene->runUntilIdle();
        EXPECT_TRUE(*state.chartDragActive);
        EXPECT_TRUE(scene->findText(" ")) << "the summary is blank";
        ASSERT_TRUE(scene->findText(c.time)) << scene->dump();
        EXPECT_TRUE(scene->findText(c.value));
        EXPECT_DOUBLE_EQ(*state.plotWidth, plot.width());
        const auto rules = chart(*scene).ofKind(platform::chart::MarkKind::rule);
        ASSERT_EQ(rules.size(), 1u) << "the current-hour rule hides";
        // The rule stands half an hour's width right of its hour's start.
        const double rule = rules[0]->position.x;
        EXPECT_NEAR(rule, plot.minX() + c.hour * band + plot.width() / 24 / 2, 1e-6);
        const auto box = rules[0]->annotationFrames.at(0);
        if (c.side > 0) {
            EXPECT_GE(box.minX(), rule - 1e-6);
        } else if (c.side < 0) {
            EXPECT_LE(box.maxX(), rule + 1e-6);
        } else {
            EXPECT_NEAR(box.midX(), rule, 1e-6);
        }
        pointer.up(at);
        scene->runUntilIdle();
        EXPECT_FALSE(*state.chartDragActive);
        EXPECT_FALSE(state.currentActiveItem->has_value());
        EXPECT_TRUE(*state.todayForecastActive);
    }
}

TEST_F(InstrumentsVisibilityDetailViewTest, ADragOnAnotherDayLeavesTheCurrentHourRuleAway) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    scene->tap(scene->findIdentifier("day_chip_2"));
    scene->runAnimations();
    const auto model = state.chartModel();
    const auto proxy = FakeChartProxy::overDay(state.forecastVisibilityData->at(0).hour, 300);
    hourly_chart::selectHourAtLocation(model, proxy, 150);
    EXPECT_EQ((*state.currentActiveItem)->id, state.forecastVisibilityData->at(12).id);
    EXPECT_EQ(*state.plotWidth, 300);
    hourly_chart::endChartDrag(model);
    EXPECT_FALSE(*state.todayForecastActive);
    // No date under the finger: only the flags change.
    hourly_chart::selectHourAtLocation(model, proxy, 400);
    EXPECT_TRUE(*state.chartDragActive);
    EXPECT_FALSE(state.currentActiveItem->has_value());
}

TEST_F(InstrumentsVisibilityDetailViewTest, ShortOrMissingForecastsStillGiveTwentyFourPoints) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(count);
        auto forecast = days();
        forecast.resize(count);
        if (count > 0) forecast[0].hourly->resize(5);
        auto scene = mount(forecast);
        auto& state = scene->state<Page>();
        ASSERT_EQ(state.forecastVisibilityData->size(), 24u);
        for (const auto& p : *state.forecastVisibilityData) EXPECT_TRUE(p.value.has_value());
        instruments_testing::tapChip(*scene, 9);
        scene->runAnimations();
        EXPECT_EQ(state.forecastVisibilityData->at(23).value, 0.0);
        EXPECT_TRUE(scene->findText(summary("0", "0", "km")));
    }
}

TEST_F(InstrumentsVisibilityDetailViewTest, AnotherDrawingShowsOnlyTheAboutSection) {
    auto scene = mount(days(), 0, 1);
    EXPECT_FALSE(scene->find("Chart"));
    EXPECT_FALSE(scene->findIdentifier("day_chip_0"));
    EXPECT_TRUE(scene->findIdentifier("about_row"));
}
