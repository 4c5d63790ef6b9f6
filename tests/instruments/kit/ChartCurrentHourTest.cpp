// Where every hourly chart puts the present: its points are the hours of the place's day, its
// current-hour rule stands at the place's wall-clock time (the time its clock card shows) with
// the value of the place's hour, and a drag at the rule picks that hour, whatever the device's
// zone. The clock and the device's zone are pinned, so the verdict holds at any time of day on
// any machine.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/anemometer/InstrumentsAnemometerDetailView.h"
#include "instruments/barometer/InstrumentsBarometerDetailView.h"
#include "instruments/hygrometer/InstrumentsHygrometerDetailView.h"
#include "instruments/pluviometer/InstrumentsPluviometerDetailView.h"
#include "instruments/sky/InstrumentsSkyDetailView.h"
#include "instruments/thermometer/InstrumentsThermometerDetailView.h"
#include "instruments/uvmeter/InstrumentsUvMeterDetailView.h"
#include "instruments/visibility/InstrumentsVisibilityDetailView.h"
#include "platform/chart/ChartLayout.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/TimeZone.h"
#include "platform/sensors/FakePressureSource.h"
#include "state/UserSettings.h"

namespace view = platform::view;
using platform::core::Calendar;
using platform::core::Date;
using platform::core::TimeZone;
using platform::view::testing::Scene;

namespace {

// Hour h of the first day reads, on each page, as the caption below (the default units of
// en_US): every hour its own text.
std::vector<ForecastDay> days() {
    return instruments_testing::tenDays([](int d, int h, Hourly& hour) {
        hour.temperature = 20 + h + 30 * d;
        hour.humidity = 40 + h + d;
        hour.uv_index = h + 30 * d;
        hour.visibility = h + 30 * d;
        hour.precip = h + 30 * d;
        hour.wind_speed = 10 + h + 30 * d;
        hour.pressure = 1000 + h + 30 * d;
        hour.weather_code = 113;
    });
}

template <typename P>
struct Plain {
    using Page = P;
    static void complete(Page&) {}
};
struct Thermometer : Plain<InstrumentsThermometerDetailView> {
    static std::string caption(int h) { return std::to_string(20 + h) + "°C"; }
};
struct Hygrometer : Plain<InstrumentsHygrometerDetailView> {
    static std::string caption(int h) { return std::to_string(40 + h) + "%"; }
};
struct Barometer : Plain<InstrumentsBarometerDetailView> {
    static std::string caption(int h) { return std::to_string(1000 + h) + " mBar"; }
};
struct Anemometer : Plain<InstrumentsAnemometerDetailView> {
    static std::string caption(int h) { return std::to_string(10 + h) + " km/h"; }
};
struct Pluviometer : Plain<InstrumentsPluviometerDetailView> {
    static std::string caption(int h) { return std::to_string(h) + ".0 mm"; }
};
struct Visibility : Plain<InstrumentsVisibilityDetailView> {
    static std::string caption(int h) { return std::to_string(h) + " km"; }
};
struct UvMeter : Plain<InstrumentsUvMeterDetailView> {
    static void complete(Page& page) {  // daylight all day: every hour keeps its index
        page.sunrise = "00:00";
        page.sunset = "23:59";
    }
    static std::string caption(int h) { return std::to_string(h); }
};
struct Sky : Plain<InstrumentsSkyDetailView> {
    static void complete(Page& page) {
        page.is_day = "1";
        page.sunrise = "06:12";
        page.sunset = "18:47";
    }
    static std::string caption(int h) { return std::to_string(20 + h) + "°C"; }
};

// The device's zone, the place's offset and the moment: every zone with every offset, each
// offset meeting every moment. A morning in March (New York already on summer time, Rome not),
// a late evening whose next day has begun east of UTC, and an early morning in July (Rome on
// summer time) whose day has not yet begun west of it: the place's day is not always the
// device's.
struct Case {
    const char* zone;
    double offset;
    double utc;
};
std::vector<Case> cases() {
    const double moments[] = {instruments_testing::kNow, 1773186000 /* 10 March, 23:40 UTC */,
                              1782880200 /* 1 July, 04:30 UTC */};
    std::vector<Case> all;
    const char* zones[] = {"UTC", "Europe/Rome", "America/New_York", "Asia/Tokyo"};
    const double offsets[] = {1, -5, 9};
    for (std::size_t z = 0; z < 4; ++z)
        for (std::size_t o = 0; o < 3; ++o) all.push_back({zones[z], offsets[o], moments[(z + o) % 3]});
    return all;
}

template <typename Page>
class ChartCurrentHourTest : public instruments_testing::InstrumentTest {
  protected:
    ChartCurrentHourTest() {
        platform::sensors::PressureSource::install(std::make_shared<platform::sensors::FakePressureSource>());
    }
    ~ChartCurrentHourTest() override { platform::sensors::PressureSource::install(nullptr); }

    std::unique_ptr<Scene> mount(double offset) {
        typename Page::Page page;
        static_cast<detail_page::Inputs&>(page) = detail_page::Inputs{true, 41, 7, 0, days(), offset};
        Page::complete(page);
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(view::View(std::move(page))).environmentObject(settings), view::Size{393, 852});
        scene->runUntilIdle();
        scene->runAnimations(2);
        return scene;
    }

    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

using Pages = ::testing::Types<Thermometer, Hygrometer, Barometer, Anemometer, Pluviometer, Visibility, UvMeter, Sky>;
TYPED_TEST_SUITE(ChartCurrentHourTest, Pages);

}  // namespace

TYPED_TEST(ChartCurrentHourTest, TheRuleStandsAtThePlacesTimeWithItsHoursValueInEveryDeviceZone) {
    for (const Case& c : cases()) {
        const TimeZone device = *TimeZone::named(c.zone);
        const Date now{c.utc};
        SCOPED_TRACE(std::string(c.zone) + ", place at " + std::to_string(int(c.offset)) + ", " +
                     std::to_string(std::int64_t(c.utc)));
        TimeZone::setDefault(device);
        platform::core::Clock::pin(now);
        // The place's wall clock, as its clock card reads it: UTC plus the offset.
        const auto place = Calendar(*TimeZone::fixed(int(c.offset * 3600))).components(now);
        const int hour = int(*place.hour);

        auto scene = this->mount(c.offset);
        auto& state = scene->template state<typename TypeParam::Page>();
        ASSERT_EQ(state.points->size(), 24u);
        // On the device's calendar each point reads as its hour of the place's day.
        const Calendar onDevice(device);
        for (int h = 0; h < 24; ++h) {
            const auto read = onDevice.components(state.points->at(std::size_t(h)).hour);
            EXPECT_EQ(read.year, place.year) << h;
            EXPECT_EQ(read.month, place.month) << h;
            EXPECT_EQ(read.day, place.day) << h;
            EXPECT_EQ(read.hour, h);
            EXPECT_EQ(read.minute, 0) << h;
        }

        // The rule reads as the place's present time, inside its hour's band, captioned with the
        // value of that hour.
        const auto& layout = *platform::chart::layoutOf(*scene->find("Chart"));
        const auto rules = layout.ofKind(platform::chart::MarkKind::rule);
        ASSERT_EQ(rules.size(), 1u);
        const Date ruleAt{rules[0]->x.start};
        const auto read = onDevice.components(ruleAt);
        EXPECT_EQ(read.day, place.day);
        EXPECT_EQ(read.hour, place.hour);
        EXPECT_EQ(read.minute, place.minute);
        EXPECT_GE(ruleAt, state.points->at(std::size_t(hour)).hour);
        EXPECT_LT(ruleAt, state.points->at(std::size_t(hour)).hour.addingTimeInterval(3600));
        ASSERT_EQ(rules[0]->annotationFrames.size(), 1u);
        const auto captionFrame = rules[0]->annotationFrames[0];
        const view::Node* caption = scene->findWhere([&](const view::Node& n) {
            const auto frame = scene->frameOf(&n);
            return n.element().typeName() == "ChartAnnotation" && std::abs(frame.minX() - captionFrame.minX()) < 1e-6 &&
                   std::abs(frame.minY() - captionFrame.minY()) < 1e-6;
        });
        ASSERT_TRUE(caption);
        EXPECT_EQ(scene->texts(caption), std::vector<std::string>{TypeParam::caption(hour)});

        // A drag at the rule picks the place's present hour.
        const double band = layout.plotFrame.width() / 24;
        const view::Point at{rules[0]->position.x, layout.plotFrame.midY()};
        auto& pointer = scene->pointer();
        pointer.down({hour < 12 ? at.x + band : at.x - band, at.y});
        pointer.move(at);
        scene->runUntilIdle();
        ASSERT_TRUE(state.currentActiveItem->has_value());
        EXPECT_EQ((*state.currentActiveItem)->id, state.points->at(std::size_t(hour)).id);
        pointer.up(at);
        scene->runUntilIdle();
    }
}
