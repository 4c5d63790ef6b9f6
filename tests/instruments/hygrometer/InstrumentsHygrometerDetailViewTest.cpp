// The hygrometer page: the average row, the hourly chart of the chosen day, the style section
// and the information page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/SkinSection.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsHygrometerDetailView;

std::string average(const char* value) {
    return view::localizedText("instruments_hygrometer_detail_section_forecast_avg") + " " + value;
}

ForecastHumidityData point(std::optional<std::int64_t> value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

class InstrumentsHygrometerDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h: 40 + 2 d + h %.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.humidity = 40 + 2 * d + h; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, std::int64_t skin = 0,
                                 SkinSection::Send send = {}) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(
                view::View(Page{true, 41, 7, skin, std::move(forecast), 0, std::move(send)}))
                .environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(InstrumentsHygrometerDetailViewTest, TheAverageCountsTheHoursThatHaveAValue) {
    std::vector<ForecastHumidityData> halves;
    for (int h = 0; h < 24; ++h) halves.push_back(point(h < 12 ? 60 : 70));
    EXPECT_EQ(Page::averageText(halves, false), average("65%"));
    std::vector<ForecastHumidityData> oneMissing{point(std::nullopt)};
    for (int h = 1; h < 24; ++h) oneMissing.push_back(point(50));
    EXPECT_EQ(Page::averageText(oneMissing, false), average("50%"));
    EXPECT_EQ(Page::averageText({point(64), point(65)}, false), average("64.5%"));
    EXPECT_EQ(Page::averageText({point(10), point(11), point(11)}, false), average("10.7%"));
    EXPECT_EQ(Page::averageText({point(100)}, false), average("100%"));
    EXPECT_EQ(Page::averageText({point(std::nullopt)}, false), average("-%"));
    EXPECT_EQ(Page::averageText(halves, true), " ");
}

TEST_F(InstrumentsHygrometerDetailViewTest, TheDaysHumidityRisesIntoAChartFrom0To100) {
    auto forecast = days();
    (*forecast[0].hourly)[5].humidity = 140;  // out of range: no value
    (*forecast[0].hourly)[6].humidity.reset();
    auto scene = mount(forecast);
    auto& state = scene->state<Page>();
    ASSERT_EQ(state.forecastHumidityData->size(), 24u);
    EXPECT_EQ(state.forecastHumidityData->at(0).value, 40);
    EXPECT_EQ(state.forecastHumidityData->at(5).value, std::nullopt);
    EXPECT_EQ(state.forecastHumidityData->at(6).value, std::nullopt);
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_EQ(layout.lineSeries.size(), 22u);
    EXPECT_EQ(layout.areaSeries.size(), 22u);
    EXPECT_DOUBLE_EQ(layout.y.domainLower, 0);
    EXPECT_DOUBLE_EQ(layout.y.domainUpper, 100);
    EXPECT_TRUE(scene->findText("50%")) << "the current-hour caption at the place's 10:20";
    scene->writePNG(instruments_testing::snapshotPath("hygrometer-page.png"));
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("hygrometer-page-dark.png"));

    instruments_testing::tapChip(*scene, 8);
    scene->runAnimations();
    EXPECT_EQ(state.forecastHumidityData->at(0).value, 56);
    EXPECT_FALSE(*state.todayForecastActive);
}

TEST_F(InstrumentsHygrometerDetailViewTest, AChipBeyondTheForecastGivesAnEmptyChartAndNoAverage) {
    auto forecast = days();
    forecast.resize(7);
    auto scene = mount(forecast);
    instruments_testing::tapChip(*scene, 8);
    scene->runAnimations();
    auto& state = scene->state<Page>();
    for (const auto& p : *state.forecastHumidityData) EXPECT_FALSE(p.value);
    EXPECT_TRUE(scene->findText(average("-%")));
    EXPECT_TRUE(platform::chart::layoutOf(*scene->find("Chart"))->lineSeries.empty());
}

TEST_F(InstrumentsHygrometerDetailViewTest, TheStyleSectionsSamplesRead30Percent) {
    auto scene = mount(days(), 2);
    EXPECT_TRUE(scene->find<InstrumentsHygrometerOdrinPreviewView>());
    EXPECT_TRUE(scene->findText(view::formatText(view::localizedText("%@%%"), {std::string("30")})));
}

TEST_F(InstrumentsHygrometerDetailViewTest, TheChosenDayStaysOnTheWayBackFromTheInformationPage) {
    auto scene = mount(days());
    instruments_testing::tapChip(*scene, 2);
    scene->runAnimations();
    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_hygrometer_relative_humidity_description")));
    scene->writePNG(instruments_testing::snapshotPath("hygrometer-information.png"));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.selectedDay, 2);
    EXPECT_EQ(state.forecastHumidityData->at(0).value, 44);
    EXPECT_FALSE(*state.todayForecastActive);
}
