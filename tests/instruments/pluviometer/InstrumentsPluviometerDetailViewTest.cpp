// The pluviometer page: the maximum row and the bars' domain in each unit, the bars of the
// chosen day, the drag over them, the style section and the information page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/FakeChartProxy.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"
#include "weather/DateHelpers.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

constexpr std::int64_t MM = UnitOption::millimetres, INCH = UnitOption::inches;

using Page = InstrumentsPluviometerDetailView;

ForecastPluviometerData point(std::optional<float> value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

std::string maximum(const std::string& value) {
    return view::localizedText("instruments_pluviometer_detail_section_forecast_max") + " " + value;
}

class InstrumentsPluviometerDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h: (d + h) / 4 mm.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.precip = (d + h) / 4.0; });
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

TEST_F(InstrumentsPluviometerDetailViewTest, TheDomainStepsWithTheDaysMaximum) {
    struct Case {
        std::int64_t unit;
        float maximum;
        double upper;
    };
    for (const Case c :
         {Case{MM, 0, 5}, Case{MM, 3, 5}, Case{MM, 5, 5}, Case{MM, 5.01f, 10}, Case{MM, 10, 10},
          Case{MM, 10.01f, 100}, Case{MM, 100, 100}, Case{MM, 100.01f, 200.02}, Case{MM, 120, 240},
          Case{INCH, 0.1f, 0.5}, Case{INCH, 0.5f, 0.5}, Case{INCH, 0.51f, 1}, Case{INCH, 1, 1},
          Case{INCH, 10, 10}, Case{INCH, 10.5f, 21}}) {
        SCOPED_TRACE(std::to_string(c.unit) + " " + std::to_string(c.maximum));
        const auto [lower, upper] = Page::yDomain({point(c.maximum), point(std::nullopt), point(0)}, c.unit);
        EXPECT_DOUBLE_EQ(lower, 0);
        EXPECT_NEAR(upper, c.upper, 1e-4);
    }
    EXPECT_EQ(Page::yDomain({}, MM), (std::pair<double, double>{0, 5}));
    EXPECT_EQ(Page::yDomain({}, INCH), (std::pair<double, double>{0, 0.5}));
    EXPECT_EQ(Page::forecastSummary({point(12.34f), point(1)}, MM, false), maximum("12.3 mm"));
    EXPECT_EQ(Page::forecastSummary({point(0.1f)}, INCH, false), maximum("0.10 in"));
    EXPECT_EQ(Page::forecastSummary({point(std::nullopt)}, MM, false), maximum("- mm"));
    EXPECT_EQ(Page::forecastSummary({point(3)}, MM, true), " ");
}

TEST_F(InstrumentsPluviometerDetailViewTest, TheDaysRainRisesIntoBarsInTheUsersUnit) {
    storeUnit(6, 15);
    auto forecast = days();
    (*forecast[0].hourly)[4].precip = 2.54;
    (*forecast[0].hourly)[5].precip = -1;  // no data
    (*forecast[0].hourly)[6].precip.reset();
    auto scene = mount(forecast);
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, UnitOption::inches);
    ASSERT_EQ(state.forecastPluviometerData->size(), 24u);
    EXPECT_FLOAT_EQ(*state.forecastPluviometerData->at(4).value, float(2.54 * 0.0393701));
    EXPECT_FALSE(state.forecastPluviometerData->at(5).value);
    EXPECT_FALSE(state.forecastPluviometerData->at(6).value);
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_EQ(layout.ofKind(platform::chart::MarkKind::bar).size(), 22u);
    EXPECT_DOUBLE_EQ(layout.y.domainUpper, 0.5);
    EXPECT_TRUE(scene->findText(maximum("0.23 in")));
    EXPECT_TRUE(scene->findText("0.10 in")) << "hour 10 (2.5 mm), the current hour's caption at 10:20";
    scene->writePNG(instruments_testing::snapshotPath("pluviometer-page.png"));

    instruments_testing::tapChip(*scene, 3);
    scene->runAnimations(2);
    EXPECT_FLOAT_EQ(*state.forecastPluviometerData->at(4).value, float(7 / 4.0 * 0.0393701));
    EXPECT_FALSE(*state.todayForecastActive);
}

TEST_F(InstrumentsPluviometerDetailViewTest, SevenDaysGiveTenChipsAndNoBarsOnTheLastTwo) {
    auto forecast = days();
    forecast.resize(7);
    auto scene = mount(forecast);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(scene->findIdentifier("day_chip_" + std::to_string(i))) << i;
    for (int chip : {8, 9}) {
        instruments_testing::tapChip(*scene, chip);
        scene->runAnimations(2);
        for (const auto& p : *scene->state<Page>().forecastPluviometerData) EXPECT_FALSE(p.value);
        EXPECT_TRUE(
            platform::chart::layoutOf(*scene->find("Chart"))->ofKind(platform::chart::MarkKind::bar).empty());
        EXPECT_TRUE(scene->findText(maximum("- mm")));
    }
}

TEST_F(InstrumentsPluviometerDetailViewTest, TheDragSelectsAnHourWhoseBubbleSitsBesideTheRule) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    const auto midnight = dateFromDayString("2026-03-10");
    FakeChartProxy proxy = FakeChartProxy::overDay(midnight, 240);
    auto model = state.chartModel();
    struct Case {
        double x;
        std::size_t hour;
    };
    for (const Case c : {Case{25, 2}, Case{35, 3}, Case{205, 20}, Case{215, 21}}) {
        hourly_chart::selectHourAtLocation(model, proxy, c.x);
        ASSERT_TRUE(*state.currentActiveItem);
        EXPECT_EQ((*state.currentActiveItem)->id, state.forecastPluviometerData->at(c.hour).id);
    }
    EXPECT_TRUE(*state.chartDragActive);
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText("21:00"));
    EXPECT_TRUE(scene->findText("5.2 mm")) << "hour 21 of the first day: 21 / 4 mm";
    hourly_chart::endChartDrag(model);
    EXPECT_FALSE(*state.currentActiveItem);
    EXPECT_TRUE(*state.todayForecastActive);
}

TEST_F(InstrumentsPluviometerDetailViewTest, TheStyleSectionAndTheInformationPage) {
    std::vector<std::pair<std::int64_t, std::int64_t>> sent;
    auto scene = mount(days(), 0, [&](std::int64_t id, std::int64_t skin, auto ended) {
        sent.emplace_back(id, skin);
        ended(0);
    });
    EXPECT_EQ(
        scene->texts(scene->findIdentifier(SkinSection::buttonIdentifier(0))),
        std::vector<std::string>{view::localizedText("instruments_pluviometer_detail_section_skin_in_use")});
    EXPECT_TRUE(scene->findText("25.0 mm") == nullptr) << "25 mm reads in centimetres";
    EXPECT_TRUE(scene->findText("2.5 cm"));
    scene->setScrollOffset(scene->find("ScrollView"), {0, 500});
    scene->runAnimations(0.7);
    scene->writePNG(instruments_testing::snapshotPath("pluviometer-page-style.png"));
    scene->tap(scene->findIdentifier(SkinSection::buttonIdentifier(5)));
    scene->runUntilIdle();
    EXPECT_EQ(sent, (std::vector<std::pair<std::int64_t, std::int64_t>>{{41, 5}}));
    EXPECT_FALSE(*settings->moveToDashboard) << "refused";

    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations(1);
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_pluviometer_detail_about_text")));
    scene->writePNG(instruments_testing::snapshotPath("pluviometer-information.png"));
}
