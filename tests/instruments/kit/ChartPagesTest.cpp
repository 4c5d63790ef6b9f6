// What every detail page with an hourly chart takes from the kit, page by page: a chip keeps
// the points' ids and hours and gives them its day's values; the current-hour rule shows on the
// first day only; the style section marks the drawing in use, sends a change and opens the
// edition's sheet.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/InstrumentsAnemometerBrisalPreviewView.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerOdrinPreviewView.h"
#include "instruments/kit/ChartPage.h"
#include "instruments/kit/EditionDescriptionSheet.h"
#include "instruments/kit/HourlyPoint.h"
#include "instruments/kit/SkinSection.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerQuentaPreviewView.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterTessorPreviewView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/sensors/FakePressureSource.h"
#include "platform/sensors/MotionAccess.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

// Each page with what it needs besides the inputs every page has; a page with a style section
// names its edition, the edition's sample and the keys of its buttons and sheet.
template <typename P>
struct Plain {
    using Page = P;
    static void complete(Page&) {}
};
template <typename P, typename E, std::int64_t edition>
struct Styled : Plain<P> {
    using Edition = E;
    static constexpr std::int64_t kEdition = edition;
};

// A page written from the kit alone, as its README shows a new instrument: the dew point, read
// from the hours' humidity.
struct InstrumentsDewPointDetailView : detail_page::Inputs {
    using Point = HourlyPoint<std::int64_t>;
    struct State : ChartPageState<Point> {
        explicit State(const InstrumentsDewPointDetailView& page) : ChartPageState(page.isWeatherLoaded) {}
    };
    static std::vector<std::optional<std::int64_t>> dewPoints(const std::vector<ForecastDay>& days,
                                                              std::int64_t day) {
        std::vector<std::optional<std::int64_t>> values(hourly_chart::kHours);
        if (day < 0 || std::size_t(day) >= days.size() || !days[std::size_t(day)].hourly) return values;
        const auto& hours = *days[std::size_t(day)].hourly;
        for (std::size_t h = 0; h < values.size() && h < hours.size(); ++h) values[h] = hours[h].humidity;
        return values;
    }
    view::View body(State& state, view::Context&) const {
        using namespace platform::chart;
        hourly_chart::Look<Point> look;
        look.marks = [](const Point& p) {
            return ChartContent{LineMark(hourly_chart::hourValue(p.hour),
                                         PlottableValue::value("Dew point", p.animate ? *p.value : 0))};
        };
        look.selectionValue = [](const Point& p) { return std::to_string(*p.value); };
        look.currentHourText = [] { return std::string("now"); };
        auto block = chart_page::forecastBlock(
            *this, state, "summary", chart_page::chart(state, platform::core::Date::now(), utc_offset, look));
        return chart_page::page(
            *this, state,
            {detail_page::section("forecast", "", std::move(block)),
             detail_page::section("about", "", detail_page::aboutRow("about", "", view::Text("about")))},
            [days = forecast_days](std::int64_t day) { return dewPoints(days, day); });
    }
};

struct DewPoint : Plain<InstrumentsDewPointDetailView> {};
struct Thermometer : Plain<InstrumentsThermometerDetailView> {};
struct Visibility : Plain<InstrumentsVisibilityDetailView> {};
struct Barometer : Plain<InstrumentsBarometerDetailView> {};
struct Sky : Plain<InstrumentsSkyDetailView> {
    static void complete(Page& page) {
        page.is_day = "1";
        page.sunrise = "06:12";
        page.sunset = "18:47";
    }
};
struct Hygrometer : Styled<InstrumentsHygrometerDetailView, InstrumentsHygrometerOdrinPreviewView, 2> {
    static constexpr const char* kKeys = "instruments_hygrometer_detail_section_skin";
    static constexpr const char* kSheetName = "instruments_hygrometer_odrin_description_name";
};
struct UvMeter : Styled<InstrumentsUvMeterDetailView, InstrumentsUvMeterTessorPreviewView, 3> {
    static void complete(Page& page) {
        page.sunrise = "06:45";
        page.sunset = "20:10";
    }
    static constexpr const char* kKeys = "instruments_uv_meter_detail_section_skin";
    static constexpr const char* kSheetName = "instruments_uv_meter_tessor_description_name";
};
struct Pluviometer : Styled<InstrumentsPluviometerDetailView, InstrumentsPluviometerQuentaPreviewView, 5> {
    static constexpr const char* kKeys = "instruments_pluviometer_detail_section_skin";
    static constexpr const char* kSheetName = "instruments_pluviometer_quenta_description_name";
};
struct Anemometer : Styled<InstrumentsAnemometerDetailView, InstrumentsAnemometerBrisalPreviewView, 4> {
    static constexpr const char* kKeys = "instruments_anemometer_detail_section_skin";
    static constexpr const char* kSheetName = "instruments_anemometer_brisal_description_name";
};

// Day d's hours carry every quantity, each its own for every day.
std::vector<ForecastDay> days() {
    return instruments_testing::tenDays([](int d, int h, Hourly& hour) {
        hour.temperature = 10 + 10.0 * d + h / 4.0;
        hour.humidity = 40 + 2 * d + h;
        hour.uv_index = (h + d) % 13;
        hour.visibility = 3 + d + h / 2.0;
        hour.precip = (d + h) / 4.0;
        hour.wind_speed = 5 + d + h;
        hour.pressure = 1008 + d + h / 3.0;
        hour.weather_code = 113;
    });
}

template <typename Case>
class ChartPageTest : public instruments_testing::InstrumentTest {
  protected:
    using Page = typename Case::Page;

    ChartPageTest() {
        platform::sensors::PressureSource::install(std::make_shared<platform::sensors::FakePressureSource>());
    }
    ~ChartPageTest() override { platform::sensors::PressureSource::install(nullptr); }

    std::unique_ptr<Scene> mount(std::int64_t skin = 0, SkinSection::Send send = {}) {
        Page page;
        static_cast<detail_page::Inputs&>(page) = detail_page::Inputs{true, 41, 7, skin, days(), 0};
        Case::complete(page);
        if constexpr (requires { page.sendSkin; }) page.sendSkin = std::move(send);
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(std::move(page))).environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations(2);
        return scene;
    }
    static std::size_t rules(const Scene& scene) {
        return platform::chart::layoutOf(*scene.find("Chart"))
            ->ofKind(platform::chart::MarkKind::rule)
            .size();
    }

    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

using ChartPages = ::testing::Types<Thermometer, Hygrometer, UvMeter, Visibility, Pluviometer, Anemometer,
                                    Barometer, Sky, DewPoint>;
TYPED_TEST_SUITE(ChartPageTest, ChartPages);

template <typename Case>
using ChartPageSkinTest = ChartPageTest<Case>;
using SkinPages = ::testing::Types<Hygrometer, UvMeter, Pluviometer, Anemometer>;
TYPED_TEST_SUITE(ChartPageSkinTest, SkinPages);

}  // namespace

TYPED_TEST(ChartPageTest, AChipKeepsTheHoursAndOnlyTheFirstDayHasTheCurrentHourRule) {
    auto scene = this->mount();
    auto& state = scene->template state<typename TestFixture::Page>();
    const auto first = *state.points;
    ASSERT_EQ(first.size(), 24u);
    EXPECT_TRUE(*state.todayForecastActive);
    EXPECT_EQ(this->rules(*scene), 1u);

    instruments_testing::tapChip(*scene, 3);
    scene->runAnimations(2);
    EXPECT_EQ(*state.selectedDay, 3);
    EXPECT_FALSE(*state.todayForecastActive);
    EXPECT_EQ(this->rules(*scene), 0u);
    ASSERT_EQ(state.points->size(), 24u);
    bool otherValues = false;
    for (std::size_t h = 0; h < 24; ++h) {
        EXPECT_EQ(state.points->at(h).id, first[h].id) << h;
        EXPECT_EQ(state.points->at(h).hour, first[h].hour) << h;
        EXPECT_TRUE(state.points->at(h).animate) << h;
        otherValues = otherValues || state.points->at(h).value != first[h].value;
    }
    EXPECT_TRUE(otherValues) << "day 3's values";

    // Back from the information page the chosen day is built anew, still without the rule.
    scene->setScrollOffset(scene->find("ScrollView"), {0, 800});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations(2);
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations(2);
    EXPECT_EQ(*state.selectedDay, 3);
    EXPECT_FALSE(*state.todayForecastActive);
    EXPECT_EQ(this->rules(*scene), 0u);

    scene->setScrollOffset(scene->find("ScrollView"), {0, 0});
    instruments_testing::tapChip(*scene, 0);
    scene->runAnimations(2);
    EXPECT_TRUE(*state.todayForecastActive);
    EXPECT_EQ(this->rules(*scene), 1u);
    for (std::size_t h = 0; h < 24; ++h) EXPECT_EQ(state.points->at(h).value, first[h].value) << h;
}

TYPED_TEST(ChartPageSkinTest, TheStyleSectionSendsAChangeAndOpensTheEditionsSheet) {
    using Case = TypeParam;
    const std::string keys = Case::kKeys;
    std::vector<std::pair<std::int64_t, std::int64_t>> sent;
    auto scene = this->mount(Case::kEdition, [&](std::int64_t id, std::int64_t skin, auto ended) {
        sent.emplace_back(id, skin);
        ended(1);
    });
    const auto* standard = scene->findIdentifier(SkinSection::buttonIdentifier(0));
    const auto* edition = scene->findIdentifier(SkinSection::buttonIdentifier(Case::kEdition));
    ASSERT_TRUE(standard && edition);
    EXPECT_EQ(scene->texts(edition), std::vector<std::string>{view::localizedText(keys + "_in_use")});
    EXPECT_EQ(scene->texts(standard), std::vector<std::string>{view::localizedText(keys + "_use")});

    scene->setScrollOffset(scene->find("ScrollView"), {0, 500});
    scene->tap(scene->findIdentifier(SkinSection::buttonIdentifier(0)));
    scene->runUntilIdle();
    EXPECT_EQ(sent, (std::vector<std::pair<std::int64_t, std::int64_t>>{{41, 0}}));
    EXPECT_EQ(*this->settings->selectLocationId, 7);
    EXPECT_TRUE(*this->settings->moveToDashboard);

    scene->tap(scene->template find<typename Case::Edition>());
    scene->runAnimations(1);
    EXPECT_TRUE(scene->findText(view::localizedText(Case::kSheetName)));
    scene->tap(scene->findIdentifier(EditionDescriptionSheet::kCloseIdentifier));
    scene->runAnimations(1);
    EXPECT_FALSE(scene->findText(view::localizedText(Case::kSheetName)));
}
