// The anemometer page: the summary row and the chart's domain in each unit, the chart of the
// chosen day, the drag over it, the style section and the information page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/anemometer/WindUnit.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/FakeChartProxy.h"
#include "instruments/kit/SkinSection.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsAnemometerDetailView;

ForecastAnemometerData point(std::optional<float> value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

namespace U = UnitOption;

std::string summary(const std::string& max, const std::string& min) {
    return view::localizedText("instruments_anemometer_detail_section_forecast_max") + " " + max + ", " +
           view::localizedText("instruments_anemometer_detail_section_forecast_min") + " " + min;
}

class InstrumentsAnemometerDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h: 5 + d + h km/h.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.wind_speed = 5 + d + h; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, std::int64_t skin = 0,
                                 SkinSection::Send send = {}) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(
                view::View(Page{{true, 41, 7, skin, std::move(forecast), 0}, std::move(send)}))
                .environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations(2);
        return scene;
    }
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(InstrumentsAnemometerDetailViewTest, TheSummaryAndTheDomainInEachUnit) {
    const std::vector<ForecastAnemometerData> points{point(12.25f), point(std::nullopt), point(3.5f)};
    struct Case {
        std::int64_t unit;
        const char* max;
        const char* min;
        double upper;
    };
    for (const Case c : {Case{U::kmh, "12 km/h", "4 km/h", 14.25}, Case{U::mph, "12.2 mph", "3.5 mph", 14.25},
                         Case{U::metresPerSecond, "12.2 m/s", "3.5 m/s", 14.25},
                         Case{U::knots, "12.2 knots", "3.5 knots", 14.25},
                         Case{U::beaufort, "12 Beaufort", "4 Beaufort", 17}}) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(Page::forecastSummary(points, c.unit, false), summary(c.max, c.min));
        EXPECT_EQ(Page::forecastSummary(points, c.unit, true), " ");
        const auto [lower, upper] = Page::yDomain(points, c.unit);
        EXPECT_DOUBLE_EQ(lower, 0);
        EXPECT_DOUBLE_EQ(upper, c.upper);
    }
    EXPECT_EQ(Page::forecastSummary({}, U::kmh, false), summary("- km/h", "- km/h"));
    EXPECT_EQ(Page::yDomain({}, U::kmh), (std::pair<double, double>{0, 2}));
    EXPECT_EQ(Page::yDomain({point(0), point(0)}, U::metresPerSecond), (std::pair<double, double>{0, 2}));
    EXPECT_EQ(Page::yDomain({}, U::beaufort), (std::pair<double, double>{0, 17}));
    EXPECT_EQ(Page::yDomain({point(-3), point(5)}, U::kmh), (std::pair<double, double>{-5, 7}));
    // The selection box's side: past hours 0 to 2 and 21 to 23, Beaufort 0 to 5 and 19 to 23.
    EXPECT_EQ(wind_unit::unit(U::kmh).firstThreshold, 3u);
    EXPECT_EQ(wind_unit::unit(U::knots).secondThreshold, 20u);
    EXPECT_EQ(wind_unit::unit(U::beaufort).firstThreshold, 6u);
    EXPECT_EQ(wind_unit::unit(U::beaufort).secondThreshold, 18u);
}

TEST_F(InstrumentsAnemometerDetailViewTest, TheDaysWindRisesIntoAChartInTheUsersUnit) {
    storeUnit(4, 17);
    auto forecast = days();
    (*forecast[0].hourly)[5].wind_speed = -1;  // no data
    (*forecast[0].hourly)[6].wind_speed.reset();
    auto scene = mount(forecast);
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, U::mph);
    ASSERT_EQ(state.forecastAnemometerData->size(), 24u);
    EXPECT_FLOAT_EQ(*state.forecastAnemometerData->at(0).value, float(5 * 0.621371));
    EXPECT_FALSE(state.forecastAnemometerData->at(5).value);
    EXPECT_FALSE(state.forecastAnemometerData->at(6).value);
    for (const auto& p : *state.forecastAnemometerData) EXPECT_TRUE(p.animate);
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_EQ(layout.lineSeries.size(), 22u);
    EXPECT_EQ(layout.areaSeries.size(), 22u);
    EXPECT_DOUBLE_EQ(layout.y.domainLower, 0);
    EXPECT_NEAR(layout.y.domainUpper, 28 * 0.621371 + 2, 1e-4);
    EXPECT_TRUE(scene->findText(summary("17.4 mph", "3.1 mph")));
    EXPECT_TRUE(scene->findText("9.3 mph")) << "the current-hour caption at the place's 10:20";
    scene->writePNG(instruments_testing::snapshotPath("anemometer-page.png"));

    instruments_testing::tapChip(*scene, 8);
    scene->runAnimations(2);
    EXPECT_FLOAT_EQ(*state.forecastAnemometerData->at(0).value, float(13 * 0.621371));
    EXPECT_FALSE(*state.todayForecastActive);
}

TEST_F(InstrumentsAnemometerDetailViewTest, BeaufortChartsClassesOnAFixedScale) {
    storeUnit(4, 20);
    auto scene = mount(tenDays([](int, int h, Hourly& hour) { hour.wind_speed = h * 8; }));
    auto& state = scene->state<Page>();
    EXPECT_EQ(state.forecastAnemometerData->at(0).value, 0.0f);
    EXPECT_EQ(state.forecastAnemometerData->at(23).value, 16.0f) << "184 km/h is 99.4 knots";
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_DOUBLE_EQ(layout.y.domainUpper, 17);
}

TEST_F(InstrumentsAnemometerDetailViewTest, TheDragSelectsTheHourUnderTheFingerAndItsEndFollowsTheDay) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    FakeChartProxy proxy = FakeChartProxy::overDay(dateFromDayString("2026-03-10"), 240);
    Page::selectChartPoint(state, proxy, 125);  // 12:30
    ASSERT_TRUE(*state.currentActiveItem);
    EXPECT_EQ((*state.currentActiveItem)->id, state.forecastAnemometerData->at(12).id);
    EXPECT_EQ(*state.plotWidth, 240);
    EXPECT_TRUE(*state.chartDragActive);
    EXPECT_FALSE(*state.todayForecastActive);
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText(" ")) << "the summary keeps its row";
    EXPECT_TRUE(scene->findText("17 km/h")) << "the selection box";
    Page::endChartSelection(state);
    EXPECT_FALSE(*state.chartDragActive);
    EXPECT_FALSE(*state.currentActiveItem);
    EXPECT_TRUE(*state.todayForecastActive);

    instruments_testing::tapChip(*scene, 3);
    scene->runAnimations(2);
    Page::selectChartPoint(state, proxy, 10);
    Page::endChartSelection(state);
    EXPECT_FALSE(*state.todayForecastActive) << "the rule stays away from a later day";

    // A real drag over the chart on screen.
    instruments_testing::tapChip(*scene, 0);
    scene->runAnimations(2);
    const auto* chart = scene->find("Chart");
    const auto frame = scene->frameOf(chart);
    scene->pointer().down({frame.midX(), frame.midY()});
    scene->pointer().move({frame.midX() + 40, frame.midY()});
    scene->runUntilIdle();
    EXPECT_TRUE(*state.chartDragActive);
    EXPECT_TRUE(*state.currentActiveItem);
    scene->pointer().up({frame.midX() + 40, frame.midY()});
    scene->runUntilIdle();
    EXPECT_FALSE(*state.currentActiveItem);
    EXPECT_TRUE(*state.todayForecastActive);
}

TEST_F(InstrumentsAnemometerDetailViewTest, EachPointRisesInItsOwnStep) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    auto points = *state.forecastAnemometerData;
    for (auto& p : points) p.animate = false;
    state.forecastAnemometerData = points;
    Page::revealChartPoint(state, 4);
    Page::revealChartPoint(state, 99);  // gone: nothing
    EXPECT_TRUE(state.forecastAnemometerData->at(4).animate);
    EXPECT_FALSE(state.forecastAnemometerData->at(5).animate);
    Page::animateChart(state);
    EXPECT_FALSE(state.forecastAnemometerData->at(5).animate) << "the steps wait on the main queue";
    scene->runUntilIdle();
    for (const auto& p : *state.forecastAnemometerData) EXPECT_TRUE(p.animate);
}

TEST_F(InstrumentsAnemometerDetailViewTest,
       ADayBeyondTheForecastGivesAnEmptyChartAndTheDayStaysOnTheWayBack) {
    auto forecast = days();
    forecast.resize(7);
    auto scene = mount(forecast);
    instruments_testing::tapChip(*scene, 8);
    scene->runAnimations(2);
    auto& state = scene->state<Page>();
    for (const auto& p : *state.forecastAnemometerData) EXPECT_FALSE(p.value);
    EXPECT_TRUE(scene->findText(summary("- km/h", "- km/h")));
    EXPECT_TRUE(platform::chart::layoutOf(*scene->find("Chart"))->lineSeries.empty());

    instruments_testing::tapChip(*scene, 2);
    scene->runAnimations(2);
    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations(2);
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_anemometer_detail_about_text")));
    scene->writePNG(instruments_testing::snapshotPath("anemometer-information.png"));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations(2);
    EXPECT_EQ(*state.selectedDay, 2);
    EXPECT_FLOAT_EQ(*state.forecastAnemometerData->at(0).value, 7);
    EXPECT_FALSE(*state.todayForecastActive);
}

TEST_F(InstrumentsAnemometerDetailViewTest, TheStyleSectionOffersBothDrawingsOfA10KmhSample) {
    std::vector<std::pair<std::int64_t, std::int64_t>> sent;
    auto scene = mount(days(), 2, [&](std::int64_t id, std::int64_t skin, auto ended) {
        sent.emplace_back(id, skin);
        ended(1);
    });
    const auto* standard = scene->findIdentifier(SkinSection::buttonIdentifier(0));
    const auto* edition = scene->findIdentifier(SkinSection::buttonIdentifier(4));
    ASSERT_TRUE(standard && edition);
    EXPECT_EQ(
        scene->texts(standard),
        std::vector<std::string>{view::localizedText("instruments_anemometer_detail_section_skin_use")});
    EXPECT_TRUE(scene->findText("10 km/h")) << "the sample's 10 km/h";
    scene->setScrollOffset(scene->find("ScrollView"), {0, 500});
    scene->writePNG(instruments_testing::snapshotPath("anemometer-page-style.png"));
    scene->tap(scene->findIdentifier(SkinSection::buttonIdentifier(4)));
    scene->runUntilIdle();
    EXPECT_EQ(sent, (std::vector<std::pair<std::int64_t, std::int64_t>>{{41, 4}}))
        << "from a skin of no sample";
}
