// The barometer page: the extremes row and the chart per unit, the device's own pressure with
// the motion access, its one-second poll and the Update button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/barometer/BarometerUnit.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/core/Console.h"
#include "platform/sensors/FakePressureSource.h"
#include "platform/sensors/MotionAccess.h"
#include "platform/sensors/PressureSource.h"
#include "platform/view/LocalizedText.h"
#include "units/UnitCategory.h"

namespace view = platform::view;
namespace motion = platform::sensors::motion_authorization;
using instruments_testing::tenDays;
using platform::sensors::FakeMotionAccess;
using platform::sensors::FakePressureSource;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsBarometerDetailView;
namespace U = UnitOption;

ForecastPressureData point(std::optional<double> value) {
    return {platform::core::UUID(), platform::core::Date{0}, value, true};
}

std::string extremes(const std::string& max, const std::string& min) {
    return view::localizedText("instruments_barometer_detail_section_forecast_max") + " " + max + ", " +
           view::localizedText("instruments_barometer_detail_section_forecast_min") + " " + min;
}

class InstrumentsBarometerDetailViewTest : public instruments_testing::InstrumentTest {
  protected:
    InstrumentsBarometerDetailViewTest() {
        platform::sensors::PressureSource::install(sensor);
        platform::sensors::MotionAccess::install(access);
    }
    ~InstrumentsBarometerDetailViewTest() override {
        platform::sensors::PressureSource::install(nullptr);
        platform::sensors::MotionAccess::install(nullptr);
    }
    // Day d's hour h: 1008 + d + h / 3 mbar.
    static std::vector<ForecastDay> days() {
        return tenDays([](int d, int h, Hourly& hour) { hour.pressure = 1008 + d + h / 3.0; });
    }
    std::unique_ptr<Scene> mount(std::vector<ForecastDay> forecast = days()) {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(Page{true, 1, 2, 0, std::move(forecast), 0})),
            view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    static std::string text(const char* key) { return view::localizedText(key); }

    std::shared_ptr<FakePressureSource> sensor = std::make_shared<FakePressureSource>();
    std::shared_ptr<FakeMotionAccess> access = std::make_shared<FakeMotionAccess>();
};

}  // namespace

TEST_F(InstrumentsBarometerDetailViewTest, ExtremesAndDomainInEachUnit) {
    std::vector<ForecastPressureData> points;
    for (double p : {1008.0, 1012.5, 1016.0}) points.push_back(point(p));
    struct Case {
        std::int64_t unit;
        const char* max;
        const char* min;
        double lower, upper;
    };
    for (const Case c : {Case{U::millibar, "1016 mBar", "1008 mBar", 1003, 1021},
                         Case{U::inchesOfMercury, "30.00 inHg", "29.77 inHg", 29.67, 30.1},
                         Case{U::millimetresOfMercury, "762.1 mmHg", "756.1 mmHg", 751.06, 767.06},
                         Case{U::hectopascal, "1016 hPa", "1008 hPa", 1003, 1021},
                         Case{U::kilopascal, "101.6 kPa", "100.8 kPa", 99.8, 102.6},
                         Case{U::torr, "762.1 torr", "756.1 torr", 751.06, 767.06}}) {
        SCOPED_TRACE(c.unit);
        std::vector<ForecastPressureData> converted;
        for (const auto& p : points) converted.push_back(point(barometer_unit::converted(*p.value, c.unit)));
        converted.push_back(point(std::nullopt));  // no value: not counted
        EXPECT_EQ(Page::forecastExtremesText(converted, c.unit, false), extremes(c.max, c.min));
        const auto [lower, upper] = Page::yDomain(converted, c.unit);
        EXPECT_NEAR(lower, c.lower, 0.01);
        EXPECT_NEAR(upper, c.upper, 0.01);
    }
    EXPECT_EQ(Page::forecastExtremesText(points, U::millibar, true), " ");
    EXPECT_EQ(Page::forecastExtremesText({}, U::inchesOfMercury, false), extremes("- inHg", "- inHg"));
    EXPECT_EQ(Page::yDomain({}, U::millibar), (std::pair<double, double>{-5, 5}));
    // Ties round to even, with a point whatever the region.
    platform::core::Locale::setCurrent(platform::core::Locale("it_IT"));
    EXPECT_EQ(barometer_unit::valueText(1012.5, U::millibar), "1012 mBar");
    EXPECT_EQ(barometer_unit::valueText(1013.25 * 0.02952998751, U::inchesOfMercury), "29.92 inHg");
    EXPECT_EQ(barometer_unit::valueText(1013.25 / 1.33322, U::millimetresOfMercury), "760.0 mmHg");
}

TEST_F(InstrumentsBarometerDetailViewTest, TheSelectionBoxSidesFollowEachUnitsThresholds) {
    const auto hours = hourly_chart::pointHours(platform::core::Date{instruments_testing::kNow}, 0);
    using platform::chart::AnnotationPosition;
    auto side = [&](std::int64_t unit, int hour) {
        const auto& u = barometer_unit::unit(unit);
        return hourly_chart::selectionSide(hours, hours[std::size_t(hour)], u.firstThreshold,
                                           u.secondThreshold);
    };
    for (std::int64_t unit : {U::millibar, U::millimetresOfMercury, U::kilopascal, U::torr}) {
        EXPECT_EQ(side(unit, 4), AnnotationPosition::topTrailing) << unit;
        EXPECT_EQ(side(unit, 5), AnnotationPosition::top) << unit;
        EXPECT_EQ(side(unit, 18), AnnotationPosition::top) << unit;
        EXPECT_EQ(side(unit, 19), AnnotationPosition::topLeading) << unit;
    }
    for (std::int64_t unit : {U::inchesOfMercury, U::hectopascal}) {
        EXPECT_EQ(side(unit, 2), AnnotationPosition::topTrailing) << unit;
        EXPECT_EQ(side(unit, 3), AnnotationPosition::top) << unit;
        EXPECT_EQ(side(unit, 20), AnnotationPosition::top) << unit;
        EXPECT_EQ(side(unit, 21), AnnotationPosition::topLeading) << unit;
    }
    // The margins of the y domain.
    EXPECT_EQ(Page::yDomain({point(30)}, U::inchesOfMercury), (std::pair<double, double>{29.9, 30.1}));
    EXPECT_EQ(Page::yDomain({point(100)}, U::kilopascal), (std::pair<double, double>{99, 101}));
    EXPECT_EQ(Page::yDomain({point(1013), point(1013)}, U::millibar),
              (std::pair<double, double>{1008, 1018}));
}

TEST_F(InstrumentsBarometerDetailViewTest, TheChartShowsTheStoredUnitWithItsSelectionBoxAndCurrentHourLabel) {
    storeUnit(2, 5);  // inches of mercury
    sensor->authorization = motion::authorized;
    auto scene = mount();
    scene->runAnimations();
    auto& state = scene->state<Page>();
    EXPECT_EQ(*state.unit, U::inchesOfMercury);
    ASSERT_EQ(state.forecastPressureData->size(), 24u);
    EXPECT_NEAR(*state.forecastPressureData->at(0).value, 1008 * 0.02952998751, 1e-9);
    EXPECT_TRUE(scene->findText("29.86 inHg")) << "the current-hour label at 10:20: 1011.3 mbar";
    const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
    EXPECT_NEAR(layout.y.domainLower, 1008 * 0.02952998751 - 0.1, 1e-9);

    const double band = layout.plotFrame.width() / 24;
    auto& pointer = scene->pointer();
    const view::Point at{layout.plotFrame.minX() + 2.5 * band, layout.plotFrame.midY()};
    pointer.down({at.x + band, at.y});
    pointer.move(at);
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText("02:00"));
    EXPECT_TRUE(scene->findText("29.79 inHg"));
    const auto rules =
        platform::chart::layoutOf(*scene->find("Chart"))->ofKind(platform::chart::MarkKind::rule);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_GE(rules[0]->annotationFrames.at(0).minX(), rules[0]->position.x - 1e-6)
        << "beside the rule, to the right";
    pointer.up(at);
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("barometer-page.png"));
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("barometer-page-dark.png"));
}

TEST_F(InstrumentsBarometerDetailViewTest, MillibarAndHectopascalLabelsCutTheCurrentValue) {
    auto forecast = days();
    (*forecast[0].hourly)[10].pressure = 1013.6;
    auto scene = mount(forecast);
    scene->runAnimations();
    EXPECT_TRUE(scene->findText("1013 mBar"));  // the label, cut
    const auto missing = [&] {
        auto f = days();
        (*f[0].hourly)[10].pressure = -1;  // the services' missing value
        return f;
    }();
    auto other = mount(missing);
    other->runAnimations();
    EXPECT_TRUE(other->findText("- mBar"));
    EXPECT_EQ(other->state<Page>().forecastPressureData->at(10).value, std::nullopt);
}

TEST_F(InstrumentsBarometerDetailViewTest, TheDeviceSectionFollowsTheSensorAndTheMotionAccess) {
    struct Case {
        bool available;
        int status;
        const char* shown;  // the section's text key; none: the reading
        const char* line;   // the console line of the appearance
        int requests;
    };
    const char* restrictedLine =
        "Please switch \"Fitness Tracking\" on, in the Apple Settings app, under \"Privacy & Security\" > "
        "\"Motion & Fitness\"";
    const char* deniedLine = "Please switch \"Motion & Fitness\" on, in the app settings";
    for (const Case c :
         {Case{true, motion::notDetermined,
               "instruments_barometer_detail_section_device_pressure_deactivated", nullptr, 1},
          Case{true, motion::restricted, "instruments_barometer_detail_section_device_pressure_deactivated",
               restrictedLine, 0},
          Case{true, motion::denied, "instruments_barometer_detail_section_device_pressure_deactivated",
               deniedLine, 0},
          Case{true, motion::authorized, nullptr, "authorized", 0},
          Case{false, motion::denied, "instruments_barometer_detail_section_device_pressure_not_available",
               deniedLine, 0},
          Case{false, motion::authorized,
               "instruments_barometer_detail_section_device_pressure_not_available", "authorized", 0}}) {
        SCOPED_TRACE(std::to_string(c.available) + " " + std::to_string(c.status));
        sensor = std::make_shared<FakePressureSource>(c.available);
        sensor->authorization = c.status;
        platform::sensors::PressureSource::install(sensor);
        access->requests = 0;
        platform::core::Console::Capture console;
        auto scene = mount();
        if (c.shown) {
            EXPECT_TRUE(scene->findText(text(c.shown)));
        }
        EXPECT_EQ(scene->findIdentifier("device_pressure_update") != nullptr, c.shown == nullptr);
        if (c.line) {
            EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
        }
        EXPECT_EQ(access->requests, c.requests);
    }
}

TEST_F(InstrumentsBarometerDetailViewTest, OnePollWaitsForTheGrantAndStops) {
    sensor->authorization = motion::notDetermined;
    auto scene = mount();
    auto& state = scene->state<Page>();
    auto polling = [&] { return state.permissionPoll && state.permissionPoll->isValid(); };
    EXPECT_EQ(access->requests, 1);
    EXPECT_TRUE(polling());
    const auto* poll = state.permissionPoll.get();
    scene->advance(3);
    EXPECT_TRUE(scene->findText(text("instruments_barometer_detail_section_device_pressure_deactivated")));

    // Out of sight the poll stops; shown again (back from the information page) one poll runs
    // again, and the access, no longer undetermined, is not asked for a second time.
    sensor->authorization = motion::denied;
    scene->setScrollOffset(scene->find("ScrollView"), {0, 900});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_FALSE(polling());
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    EXPECT_EQ(access->requests, 1);
    EXPECT_TRUE(polling());
    EXPECT_NE(state.permissionPoll.get(), poll);

    sensor->authorization = motion::authorized;
    scene->advance(1);
    EXPECT_TRUE(scene->findIdentifier("device_pressure_update"));
    EXPECT_FALSE(polling()) << "the poll stopped with the grant";
    // Granted already, an appearance starts none.
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    EXPECT_FALSE(polling());
}

TEST_F(InstrumentsBarometerDetailViewTest, TheSensorRunsWithThePageOnly) {
    sensor->authorization = motion::authorized;
    const int before = sensor->reads();
    auto scene = std::make_unique<Scene>(
        view::NavigationStack(view::View(view::NavigationLink(view::View(Page{true, 1, 2, 0, days(), 0}),
                                                              view::Text(std::string("open"))))),
        view::Size{393, 852});
    scene->runUntilIdle();
    scene->advance(3);
    EXPECT_EQ(sensor->reads(), before) << "the link describes the page; nothing runs yet";
    scene->tap(scene->findText("open"));
    scene->runAnimations();
    EXPECT_GT(sensor->reads(), before);
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    const int after = sensor->reads();
    scene->advance(5);
    EXPECT_EQ(sensor->reads(), after) << "gone with the page's manager";
}

TEST_F(InstrumentsBarometerDetailViewTest, TheDevicesReadingInEveryUnitWithAPointWhateverTheRegion) {
    platform::core::Locale::setCurrent(platform::core::Locale("it_IT"));
    sensor->authorization = motion::authorized;
    sensor->reading = 98.76;
    struct Case {
        std::int64_t option;
        const char* reading;
    };
    for (const Case c : {Case{4, "988 mBar"}, Case{5, "29.16 inHg"}, Case{6, "740.8 mmHg"},
                         Case{7, "988 hPa"}, Case{8, "98.8 kPa"}, Case{9, "740.8 torr"}}) {
        SCOPED_TRACE(c.option);
        testing_support::TempHome home;
        DatabaseViewModel tables;
        storeUnit(2, c.option);
        auto scene = mount();
        scene->advance(0.1);  // the sensor's first sample
        EXPECT_TRUE(scene->findText(c.reading)) << scene->dump();
    }
}

TEST_F(InstrumentsBarometerDetailViewTest, ADashUntilTheFirstSampleAndUpdateReadsTheLatestOne) {
    sensor->authorization = motion::authorized;
    sensor->reading.reset();  // no sample yet
    auto scene = mount();
    scene->advance(2);
    EXPECT_TRUE(scene->findText("- mBar"));
    sensor->reading = 101.325;
    scene->advance(1);
    EXPECT_TRUE(scene->findText("1013 mBar"));
    sensor->reading = 100.0;
    scene->advance(1);
    EXPECT_TRUE(scene->findText("1013 mBar")) << "later samples wait for Update";
    scene->tap(scene->findIdentifier("device_pressure_update"));
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findText("1000 mBar"));
}
