// The clock card: hand angles and digital text per offset, the 12- and
// 24-hour forms from the stored time format, the tick, the text sizes and the
// placeholder look before the weather has loaded.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "instruments/InstrumentsTestSupport.h"
#include "instruments/clock/ClockView.h"
#include "platform/core/Clock.h"
#include "platform/core/Locale.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/TimeZone.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "state/LocalizedString.h"
#include "storage/DatabaseViewModel.h"
#include "storage/LocalDatabase.h"
#include "support/TempHome.h"
#include "units/UserUnitsTable.h"

namespace view = platform::view;
using platform::core::Clock;
using platform::core::Date;
using platform::core::Locale;
using platform::core::TimeZone;
using view::testing::Scene;

namespace {

// 2024-03-05 at a UTC time of day.
Date utcAt(int hour, int minute, int second) {
    return Date{1709596800.0 + hour * 3600 + minute * 60 + second};
}

// Stores the user's time format: 12 (24-hour) or 13 (12-hour), in a row with this id.
void storeTimeFormat(std::int64_t unitsId, std::int64_t rowId = 7) {
    DatabaseViewModel tables;
    auto db = LocalDatabase::open();
    ASSERT_TRUE(db);
    UserUnitsViewLocalDB row = UserUnitsViewLocalDB::placeholder();
    row.id = rowId;
    row.unit_id = 5;
    row.units_id = unitsId;
    UserUnitsTable::rewrite(*db, {row});
}

// The centre of a node as drawn.
view::Point centre(const Scene& scene, const view::Node* node) {
    const view::Rect r = scene.frameOf(node);
    return {r.midX(), r.midY()};
}

// Where a hand of `length` turned by `degrees` has its centre, from the face's centre.
view::Point handCentre(view::Point face, double length, double degrees) {
    const double a = degrees * M_PI / 180;
    return {face.x + length / 2 * std::sin(a), face.y - length / 2 * std::cos(a)};
}

// Hosts the card with a flag for whether the weather has loaded.
struct Host {
    double offset = 0;
    struct State : view::ViewState {
        view::State<bool> loaded{this, false};
    };
    view::View body(State& state, view::Context&) const {
        return view::View(ClockView{*state.loaded, "components_components_clock.png", "Clock", offset});
    }
};

class ClockViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        Locale::setCurrent(Locale("en_US"));
        // The device zone plays no part: the card shows UTC plus the offset.
        TimeZone::setDefault(*TimeZone::named("America/New_York"));
        Clock::pin(utcAt(10, 20, 30));
    }
    void TearDown() override {
        Clock::unpin();
        TimeZone::resetDefault();
        Locale::setCurrent(std::nullopt);
    }

    testing_support::TempHome home;
};

}  // namespace

TEST_F(ClockViewTest, HandAnglesFollowTheTimeAndTheOffsetUnreduced) {
    struct Case {
        ClockView::Time utc;
        double offset;
        double second, minute, hour;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, 0, 0, 0, 0},
             {{30, 20, 10}, 5.75, 180, 390, 482.5},  // 16:05:30 at the place
             {{0, 10, 2}, -3.5, 0, -120, -40},       // 22:40 the day before
             {{59, 59, 23}, 0, 354, 354, 719.5},
             {{0, 0, 0}, 1, 0, 0, 30},           // whole hours do not enter the minute hand
             {{15, 30, 12}, nan, 90, 180, 375},  // not a number: no offset
             {{15, 30, 12}, inf, 90, 180, 375},
             {{15, 30, 12}, -1e300, 90, 180, 375},  // no place's offset
             {{15, 30, 12}, 20, 90, 180, 375},
             {{15, 30, 12}, -18, 90, 180, -165},  // 18 hours either way are offsets still
         }) {
        const auto a = ClockView::handAngles(c.utc, c.offset);
        EXPECT_DOUBLE_EQ(a.second, c.second) << c.offset;
        EXPECT_DOUBLE_EQ(a.minute, c.minute) << c.offset;
        EXPECT_DOUBLE_EQ(a.hour, c.hour) << c.offset;
    }
}

TEST_F(ClockViewTest, TheUTCTimeOfDayOfTheDeviceClock) {
    struct Case {
        Date now;
        ClockView::Time utc;
    };
    for (const Case& c : std::vector<Case>{
             {utcAt(10, 20, 30), {30, 20, 10}},
             {Date{utcAt(23, 59, 59).timeIntervalSince1970 + 0.999}, {59, 59, 23}},  // fractions dropped
             {utcAt(24, 0, 0), {0, 0, 0}},
             {Date{0}, {0, 0, 0}},
             {Date{-0.5}, {59, 59, 23}},  // half a second before 1970
             {Date{-86400.0 * 400 + 3723}, {3, 2, 1}},
         }) {
        Clock::pin(c.now);
        EXPECT_EQ(ClockView::currentUTCTime(), c.utc) << c.now.timeIntervalSince1970;
    }
}

TEST_F(ClockViewTest, DigitalTextIsTheOffsetTimeOfDayInEitherForm) {
    struct Case {
        ClockView::Time utc;
        double offset;
        std::string h24, h12;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, 0, "00:00:00", "12:00:00 AM"},
             {{30, 20, 10}, 5.75, "16:05:30", "04:05:30 PM"},
             {{0, 10, 2}, -3.5, "22:40:00", "10:40:00 PM"},
             {{0, 0, 23}, 14, "13:00:00", "01:00:00 PM"},
             {{0, 0, 12}, std::numeric_limits<double>::quiet_NaN(), "12:00:00", "12:00:00 PM"},
             {{0, 0, 12}, 20, "12:00:00", "12:00:00 PM"},  // beyond 18 hours: no offset
             {{0, 0, 12}, -18, "18:00:00", "06:00:00 PM"},
         }) {
        EXPECT_EQ(ClockView::timeText(c.utc, c.offset, false), c.h24) << c.offset;
        EXPECT_EQ(ClockView::timeText(c.utc, c.offset, true), c.h12) << c.offset;
    }
    Locale::setCurrent(Locale("it_IT"));
    EXPECT_EQ(ClockView::timeText({0, 0, 13}, 0, true), "01:00:00 PM");
}

TEST_F(ClockViewTest, TheCardShowsThePlacesTimeAndTicksOnceASecond) {
    Scene scene(ClockView{true, "components_components_clock.png", "Clock", 5.75}, {180, 300});
    scene.runUntilIdle();
    scene.runAnimations();
    ASSERT_TRUE(scene.findText("16:05:30")) << scene.dump();
    EXPECT_TRUE(scene.findText(localizedString("components_clock", "components")));

    const view::Point face = centre(scene, scene.find("Circle"));
    struct Hand {
        const char* id;
        double length;
        double degrees;
    };
    auto checkHands = [&](const std::vector<Hand>& hands) {
        for (const Hand& h : hands) {
            const view::Point expected = handCentre(face, h.length, h.degrees);
            const view::Point shown = centre(scene, scene.findIdentifier(h.id));
            EXPECT_NEAR(shown.x, expected.x, 0.3) << h.id;
            EXPECT_NEAR(shown.y, expected.y, 0.3) << h.id;
        }
    };
    checkHands(
        {{"clock_second_hand", 40, 180}, {"clock_minute_hand", 50, 390}, {"clock_hour_hand", 35, 482.5}});

    scene.advance(1);
    scene.runAnimations();
    EXPECT_TRUE(scene.findText("16:05:31"));
    checkHands({{"clock_second_hand", 40, 186}});
    scene.advance(29);
    scene.runAnimations();
    EXPECT_TRUE(scene.findText("16:06:00"));
    checkHands({{"clock_second_hand", 40, 0}, {"clock_minute_hand", 50, 396}, {"clock_hour_hand", 35, 483}});
}

TEST_F(ClockViewTest, TheDigitsShowTheTimeTheHandsHoldUntilTheNextTick) {
    // The card takes 10:20:30 UTC when it appears (16:05:30 at the place); the device clock then
    // moves on without a tick while the card is drawn again (its weather comes).
    Scene scene(Host{5.75}, {180, 300});
    scene.runUntilIdle();
    scene.runAnimations();
    Clock::pin(utcAt(13, 47, 12));
    scene.state<Host>().loaded = true;
    scene.runUntilIdle();
    scene.runAnimations();
    EXPECT_TRUE(scene.findText("16:05:30")) << "the time the card holds\n" << scene.dump();
    EXPECT_FALSE(scene.findText("19:32:12")) << "not the clock read again";

    const view::Point face = centre(scene, scene.find("Circle"));
    auto expectHand = [&](const char* id, double length, double degrees) {
        const view::Point expected = handCentre(face, length, degrees);
        const view::Point shown = centre(scene, scene.findIdentifier(id));
        EXPECT_NEAR(shown.x, expected.x, 0.3) << id;
        EXPECT_NEAR(shown.y, expected.y, 0.3) << id;
    };
    expectHand("clock_second_hand", 40, 180);  // 16:05:30, as the digits
    expectHand("clock_minute_hand", 50, 30);
    expectHand("clock_hour_hand", 35, 122.5);

    // The next tick takes the clock's time for both.
    scene.advance(1);
    scene.runAnimations();
    EXPECT_TRUE(scene.findText("19:32:13")) << scene.dump();
    expectHand("clock_second_hand", 40, 78);  // 19:32:13
    expectHand("clock_minute_hand", 50, 192);
    expectHand("clock_hour_hand", 35, 226);
}

TEST_F(ClockViewTest, ATickRendersOnlyTheTimeAndLeavesTheHeaderAndTheDial) {
    Scene scene(ClockView{true, "", "", 0}, {180, 300});
    scene.runUntilIdle();
    scene.runAnimations();
    const view::Node* card = scene.find<ClockView>();
    const view::Node* ticking = scene.find<ClockView::Ticking>();
    const view::Node* header = scene.find<ClockView::Header>();
    const view::Node* dial = scene.find<ClockView::Dial>();
    ASSERT_TRUE(card && ticking && header && dial);
    const int cardRenders = card->renderCount(), tickingRenders = ticking->renderCount();
    const int headerRenders = header->renderCount(), dialRenders = dial->renderCount();

    scene.advance(1);
    scene.runAnimations();
    ASSERT_TRUE(scene.findText("10:20:31"));
    EXPECT_EQ(ticking->renderCount(), tickingRenders + 1) << "the hands and the digits";
    EXPECT_EQ(card->renderCount(), cardRenders) << "the card around them is not described again";
    EXPECT_EQ(scene.find<ClockView::Header>(), header);
    EXPECT_EQ(scene.find<ClockView::Dial>(), dial);
    EXPECT_EQ(header->renderCount(), headerRenders) << "the header is not built again";
    EXPECT_EQ(dial->renderCount(), dialRenders) << "the dial is not built again";
}

TEST_F(ClockViewTest, SixtyTicksTheHourOnesLong) {
    Scene scene(ClockView{true, "", "", 0}, {180, 300});
    scene.runUntilIdle();
    const auto ticks = scene.findAll("Rectangle");
    std::vector<const view::Node*> faceTicks;
    for (const auto* n : ticks)
        if (n->frame().width() == 2 && (n->frame().height() == 15 || n->frame().height() == 5))
            faceTicks.push_back(n);
    ASSERT_EQ(faceTicks.size(), 60u);
    const view::Point face = centre(scene, scene.find("Circle"));
    for (std::size_t i = 0; i < faceTicks.size(); ++i) {
        EXPECT_EQ(faceTicks[i]->frame().height(), i % 5 == 0 ? 15 : 5) << i;
        // Tick i is moved 65 down and turned i x 6 degrees: tick 0 at 6 o'clock.
        const double a = i * 6.0 * M_PI / 180;
        const view::Point shown = centre(scene, faceTicks[i]);
        EXPECT_NEAR(shown.x, face.x - 65 * std::sin(a), 0.3) << i;
        EXPECT_NEAR(shown.y, face.y + 65 * std::cos(a), 0.3) << i;
    }
}

TEST_F(ClockViewTest, TheStoredTimeFormatChoosesTheForm) {
    struct Case {
        std::int64_t unitsId;
        std::int64_t rowId;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{13, 7, "04:05:30 PM"},
                                           {12, 7, "16:05:30"},
                                           {13, 0, "16:05:30"},  // the placeholder row: 24 hours
                                           {99, 7, "16:05:30"}}) {
        storeTimeFormat(c.unitsId, c.rowId);
        platform::core::ManualMainQueue::installNew();
        Scene scene(ClockView{true, "", "", 5.75}, {180, 300});
        scene.runUntilIdle();
        EXPECT_TRUE(scene.findText(c.text)) << c.unitsId << "/" << c.rowId << "\n" << scene.dump();
    }
}

TEST_F(ClockViewTest, TextSizesFollowTheStoredPreferenceAndNotTheNumerals) {
    struct Case {
        bool system;
        float step;
        double title, digital;
    };
    for (const Case& c :
         std::vector<Case>{{false, 3, 13, 20}, {false, 0, 12, 17}, {false, 6, 19, 26}, {true, 6, 13, 20}}) {
        {
            LayoutSettings settings;
            settings.fontSystemTextSize = c.system;
            settings.fontSliderValue = c.step;
        }
        platform::core::ManualMainQueue::installNew();
        Scene scene(ClockView{true, "", "", 0}, {180, 300});
        scene.runUntilIdle();
        const view::Node* title = scene.findText(localizedString("components_clock", "components"));
        const view::Node* digital = scene.findText("10:20:30");
        ASSERT_TRUE(title && digital);
        // The title's style follows the preference; at the largest sizes a label this wide
        // beside its icon shrinks a little to stay on its one line, whole.
        const auto titleLayout = *view::textLayoutOf(*title);
        EXPECT_NEAR(titleLayout.fontSize / titleLayout.scale, c.title, 1e-9) << c.step;
        EXPECT_FALSE(titleLayout.truncated) << c.step;
        EXPECT_DOUBLE_EQ(view::textLayoutOf(*digital)->fontSize, c.digital);
        EXPECT_TRUE(digital->environment().resolvedFont().weight == view::FontWeight::bold);
        EXPECT_DOUBLE_EQ(view::textLayoutOf(*scene.findText("12"))->fontSize, 17);  // the body style
    }
}

TEST_F(ClockViewTest, BeforeTheWeatherLoadsOnlyTheHeaderIsReadable) {
    Scene scene(Host{0}, {180, 300});
    scene.runUntilIdle();
    const std::string title = localizedString("components_clock", "components");
    EXPECT_FALSE(scene.findText(title)->environment().redactedPlaceholder);
    EXPECT_TRUE(scene.findText("12")->environment().redactedPlaceholder);
    EXPECT_TRUE(scene.findText("10:20:30")->environment().redactedPlaceholder);
    scene.runAnimations();
    EXPECT_TRUE(scene.writePNG(instruments_testing::snapshotPath("clock-placeholder.png")));

    // Once the weather has loaded the same card shows its texts.
    const view::Node* card = scene.find<ClockView>();
    scene.state<Host>().loaded = true;
    scene.runUntilIdle();
    EXPECT_EQ(scene.find<ClockView>(), card);
    EXPECT_FALSE(scene.findText("12")->environment().redactedPlaceholder);
    EXPECT_FALSE(scene.findText("10:20:30")->environment().redactedPlaceholder);
}

TEST_F(ClockViewTest, Snapshots) {
    for (const std::int64_t format : {12, 13}) {
        storeTimeFormat(format);
        for (const double offset : {0.0, 5.75, -3.5}) {
            for (const auto scheme : {view::ColorScheme::light, view::ColorScheme::dark}) {
                platform::core::ManualMainQueue::installNew();
                Scene scene(ClockView{true, "", "", offset}, {180, 300});
                scene.setEnvironment([scheme](view::EnvironmentValues& e) { e.colorScheme = scheme; });
                scene.runUntilIdle();
                scene.runAnimations();
                const std::string name = std::string("clock-") + (format == 13 ? "12h" : "24h") + "-" +
                                         std::to_string(int(offset * 100)) +
                                         (scheme == view::ColorScheme::dark ? "-dark" : "-light") + ".png";
                EXPECT_TRUE(scene.writePNG(instruments_testing::snapshotPath(name)));
            }
        }
    }
}
