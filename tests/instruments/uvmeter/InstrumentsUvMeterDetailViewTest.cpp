// The UV meter page: the daylight hours, the day's maximum, the bars coloured by band, the drag,
// the style section and the information page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"

namespace view = platform::view;
using instruments_testing::tenDays;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsUvMeterDetailView;

std::string maximum(const char* value) {
    return view::localizedText("instruments_uv_meter_detail_section_forecast_max") + " " + value;
}

ForecastUvMeterData point(std::optional<std::int64_t> value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

class InstrumentsUvMeterDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    // Day d's hour h: (h + d) % 13.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.uv_index = (h + d) % 13; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast, std::int64_t skin = 0,
                                 SkinSection::Send send = {}, std::string sunrise = "06:45",
                                 std::string sunset = "20:10") {
        Page page;
        page.isWeatherLoaded = true, page.id = 41, page.id_location = 7, page.id_skin = skin;
        page.forecast_days = std::move(forecast);
        page.sunrise = sunrise, page.sunset = sunset, page.sendSkin = std::move(send);
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(page)).environmentObject(settings), view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations();
        return scene;
    }
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(InstrumentsUvMeterDetailViewTest, OnlyTheHoursFromSunriseToSunsetTakeTheForecast) {
    const auto forecast = days();
    struct Case {
        const char *sunrise, *sunset;
        int first, last;  // the hours with the forecast's value; first > last: none
    };
    for (const Case& c : {Case{"06:45", "20:10", 6, 20}, Case{"12:05", "12:50", 12, 12},
                          Case{"20:10", "06:45", 1, 0}, Case{"00:00", "23:59", 0, 23}}) {
        SCOPED_TRACE(std::string(c.sunrise) + "-" + c.sunset);
        const auto values = Page::dayValues(forecast, 2, c.sunrise, c.sunset);
        ASSERT_EQ(values.size(), 24u);
        for (int h = 0; h < 24; ++h)
            EXPECT_EQ(values[std::size_t(h)], h >= c.first && h <= c.last ? (h + 2) % 13 : 0) << h;
    }
    // Times that do not read: no mask, the forecast's values stand.
    for (const char* unreadable : {"-1", "", "6:45", "25:00"}) {
        const auto values = Page::dayValues(forecast, 0, unreadable, "20:10");
        EXPECT_EQ(values[2], 2) << unreadable;
    }
}

TEST_F(InstrumentsUvMeterDetailViewTest, AShortOrMissingDayGivesNoValuesPastItsEnd) {
    auto forecast = days();
    forecast[1].hourly->resize(10);
    (*forecast[1].hourly)[8].uv_index.reset();
    (*forecast[1].hourly)[9].uv_index = -1;
    forecast[2].hourly.reset();
    const auto short1 = Page::dayValues(forecast, 1, "06:45", "20:10");
    EXPECT_EQ(short1[7], 8);
    EXPECT_EQ(short1[8], std::nullopt);
    EXPECT_EQ(short1[9], std::nullopt);
    EXPECT_EQ(short1[12], std::nullopt);
    EXPECT_EQ(short1[22], 0) << "night stays 0";
    EXPECT_EQ(Page::dayValues(forecast, 2, "06:45", "20:10")[10], std::nullopt);
    EXPECT_EQ(Page::dayValues(forecast, 12, "06:45", "20:10")[10], std::nullopt);
    EXPECT_EQ(Page::dayValues(forecast, -1, "06:45", "20:10")[10], std::nullopt);
}

TEST_F(InstrumentsUvMeterDetailViewTest, TheMaximumCountsTheHoursThatHaveAValue) {
    EXPECT_EQ(Page::maximumText({point(0), point(3), point(7), point(5), point(std::nullopt)}, false),
              maximum("7"));
    EXPECT_EQ(Page::maximumText({point(0), point(0)}, false), maximum("0"));
    EXPECT_EQ(Page::maximumText({point(std::nullopt)}, false), maximum("-"));
    EXPECT_EQ(Page::maximumText({}, false), maximum("-"));
    EXPECT_EQ(Page::maximumText({point(9)}, true), " ");
}

TEST_F(InstrumentsUvMeterDetailViewTest, TheDaysBarsRiseInTheirBandsColours) {
    auto scene = mount(days());
    auto& state = scene->state<Page>();
    ASSERT_EQ(state.forecastUvMeterData->size(), 24u);
    EXPECT_EQ(state.forecastUvMeterData->at(5).value, 0);
    EXPECT_EQ(state.forecastUvMeterData->at(12).value, 12);
    EXPECT_TRUE(scene->findText(maximum("12")));
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_DOUBLE_EQ(layout.y.domainLower, 0);
    EXPECT_DOUBLE_EQ(layout.y.domainUpper, 12);
    const auto bars = layout.ofKind(platform::chart::MarkKind::bar);
    ASSERT_EQ(bars.size(), 24u);
    EXPECT_TRUE(scene->findText("10")) << "the current-hour caption at the place's 10:20";
    scene->writePNG(instruments_testing::snapshotPath("uv-meter-page.png"));

    // The bars' colours as drawn: sampled just under each bar's top, in the bar's middle.
    struct Case {
        std::size_t hour;
        unsigned red, green, blue;  // the band's colour
    };
    for (const Case& c : {Case{7, 254, 147, 58}, Case{9, 254, 50, 130}, Case{12, 174, 105, 235},
                          Case{16, 253, 201, 116}, Case{19, 254, 147, 58}}) {
        SCOPED_TRACE(c.hour);
        const auto& bar = *bars[c.hour];
        ASSERT_GT(bar.frame.height(), 20);
        const auto pixel = instruments_testing::pixelAt(*scene, {bar.frame.midX(), bar.frame.maxY() - 3});
        EXPECT_NEAR(double(pixel.red), c.red, 6);
        EXPECT_NEAR(double(pixel.green), c.green, 6);
        EXPECT_NEAR(double(pixel.blue), c.blue, 6);
    }
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("uv-meter-page-dark.png"));

    instruments_testing::tapChip(*scene, 3);
    scene->runAnimations();
    EXPECT_EQ(state.forecastUvMeterData->at(6).value, 9);
    EXPECT_EQ(state.forecastUvMeterData->at(21).value, 0);
    EXPECT_FALSE(*state.todayForecastActive);
}

TEST_F(InstrumentsUvMeterDetailViewTest, TheStyleSectionsSamplesRead6) {
    auto scene = mount(days(), 3);
    EXPECT_TRUE(scene->find<InstrumentsUvMeterTessorPreviewView>());
    EXPECT_TRUE(scene->findText(view::localizedText("weather_components_instruments_uv_meter_high")))
        << "both samples read 6";
    EXPECT_TRUE(
        scene->findText(view::localizedText("instruments_uv_meter_tessor_description_description_0_4")));
}

TEST_F(InstrumentsUvMeterDetailViewTest, TheInformationPageNamesTheFiveBandsInTheirColours) {
    auto scene = mount(days());
    instruments_testing::tapChip(*scene, 2);
    scene->runAnimations();
    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    for (const char* key :
         {"instruments_uv_meter_detail_about_text", "instruments_uv_meter_detail_about_uv_1_2_description",
          "instruments_uv_meter_detail_about_uv_11_description"})
        EXPECT_TRUE(scene->findText(view::localizedText(key))) << key;
    const auto* heading = scene->findText(view::localizedText("instruments_uv_meter_detail_about_uv_8_10"));
    ASSERT_TRUE(heading);
    scene->writePNG(instruments_testing::snapshotPath("uv-meter-information.png"));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.selectedDay, 2);
    EXPECT_EQ(state.forecastUvMeterData->at(10).value, 12) << "rebuilt for the chosen day";
}
