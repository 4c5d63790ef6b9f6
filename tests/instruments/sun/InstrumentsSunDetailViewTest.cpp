// The sun page against the devserver: today's rows in the card's drawing, the day length, the
// ten days from the backend's reply, the request itself, and a page that waits for a reply that
// does not come.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "components/ComponentsTestSupport.h"
#include "instruments/InstrumentsTestSupport.h"
#include "instruments/sun/InstrumentsSunDetailView.h"
#include "platform/core/Clock.h"
#include "platform/core/Locale.h"
#include "platform/core/TimeZone.h"
#include "platform/view/LocalizedText.h"
#include "state/UserSettings.h"
#include "support/AppLanguage.h"
#include "support/DevserverRequests.h"
#include "support/WholeTexts.h"

namespace view = platform::view;
using platform::view::testing::Scene;

namespace {

using Page = InstrumentsSunDetailView;
const char* const kPath = "/api/1_6/astro/days.php";

std::string hoursAndMinutes(int hours, int minutes) {
    return std::to_string(hours) + " " + view::localizedText("extantions_date_hours") + "  " +
           std::to_string(minutes) + " " + view::localizedText("extantions_date_minutes");
}

class InstrumentsSunDetailViewTest : public components_testing::ComponentsDevserverTest {
  protected:
    InstrumentsSunDetailViewTest() {
        platform::core::Clock::pin(platform::core::Date{instruments_testing::kNow});
        platform::core::TimeZone::setDefault(platform::core::TimeZone::gmt());
        platform::core::Locale::setCurrent(platform::core::Locale("en_US"));
    }
    ~InstrumentsSunDetailViewTest() override {
        platform::core::Clock::unpin();
        platform::core::TimeZone::resetDefault();
        platform::core::Locale::setCurrent(std::nullopt);
    }
    std::unique_ptr<Scene> mount(std::int64_t skin, std::string sunrise = "06:12",
                                 std::string sunset = "18:47", std::string noon = "12:29",
                                 std::string nadir = "00:29") {
        auto scene = std::make_unique<Scene>(
            view::NavigationStack(
                view::View(Page{{true, 41, 7, skin, "", "", sunrise, sunset, noon, nadir, 5.5,
                                 "2026-03-10 15:50", "Asia/Kolkata", "28.61", "77.21"}}))
                .environmentObject(settings),
            view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    bool loaded(Scene& scene) {
        return components_testing::drainUntil(*queue, [&] {
            scene.runUntilIdle();
            return *scene.state<Page>().isAstroDaysLoaded;
        });
    }
    const view::Node* header(Scene& scene, const char* key) {
        return scene.findText(view::localizedText(key));
    }
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace

TEST_F(InstrumentsSunDetailViewTest, TheDayLengthRunsFromSunriseToSunset) {
    EXPECT_EQ(Page::dayLength("06:12", "18:47"), hoursAndMinutes(12, 35));
    EXPECT_EQ(Page::dayLength("05:00", "05:00"), hoursAndMinutes(0, 0));
    EXPECT_EQ(Page::dayLength("00:00", "23:59"), hoursAndMinutes(23, 59));
    EXPECT_EQ(Page::dayLength("06:30", "05:00"), "") << "a sunset before the sunrise gives no day length";
    EXPECT_EQ(Page::dayLength("-1", "18:47"), "");
    EXPECT_EQ(Page::dayLength("06:12", ""), "");
}

TEST_F(InstrumentsSunDetailViewTest, TodaysRowsComeAtOnceAndTheTenDaysWithTheReply) {
    testing_support::DevserverFault slow;
    slow.path = kPath;
    slow.delayMs = 300;
    slow.count = 1;
    ASSERT_TRUE(devserver().setFault(slow));
    auto scene = mount(0);
    for (const char* text : {"06:12", "18:47", "12:29", "00:29"}) EXPECT_TRUE(scene->findText(text)) << text;
    EXPECT_TRUE(scene->findText(hoursAndMinutes(12, 35)));
    EXPECT_TRUE(scene->findIdentifier("progress")) << "the ten days wait for the reply";
    EXPECT_FALSE(header(*scene, "weather_components_instruments_twilight_day_description"));
    scene->writePNG(instruments_testing::snapshotPath("sun-page-loading.png"));

    ASSERT_TRUE(loaded(*scene));
    EXPECT_FALSE(scene->findIdentifier("progress"));
    EXPECT_TRUE(header(*scene, "weather_components_instruments_twilight_day_description"));
    EXPECT_EQ(scene->state<Page>().astro_days->size(), 10u);
    EXPECT_TRUE(scene->findIdentifier("sun_day_row_9"));
    EXPECT_FALSE(scene->findIdentifier("sun_day_row_10"));
    // The first row is the place's today: the request starts at its clock, 15:50 on 10 March.
    EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_0")).front(), "Tue");
    scene->writePNG(instruments_testing::snapshotPath("sun-page.png"));
    scene->setEnvironment([](view::EnvironmentValues& e) { e.colorScheme = view::ColorScheme::dark; });
    scene->runUntilIdle();
    scene->writePNG(instruments_testing::snapshotPath("sun-page-dark.png"));

    // The request: the place's present moment, written in UTC, its coordinates and ten days.
    const std::string log = devserver().requestLog();
    const auto at = log.rfind(kPath);
    ASSERT_NE(at, std::string::npos);
    const std::string line = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(line.find("date=2026-03-10 15:50"), std::string::npos) << line;
    EXPECT_NE(line.find("q=28.61,77.21"), std::string::npos) << line;
    EXPECT_NE(line.find("days=10"), std::string::npos) << line;
}

// On a machine in C.UTF-8 the days' names are the app's language's.
TEST_F(InstrumentsSunDetailViewTest, TheDaysAreNamedInTheAppsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Tue"}, {"it", "Mar"}, {"es", "Mar"}, {"fr", "Mar."}, {"de", "Di."},
    };
    for (const auto& [language, weekday] : cases) {
        SCOPED_TRACE(language);
        testing_support::AppLanguage app(language);
        platform::core::Locale::setCurrent(std::nullopt);
        auto scene = mount(0);
        ASSERT_TRUE(loaded(*scene));
        EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_0")).front(), weekday);
    }
}

TEST_F(InstrumentsSunDetailViewTest, TheTableHasARowPerRecordOfTheReply) {
    struct Case {
        const char* body;
        std::size_t rows;
    };
    for (const Case& c :
         {Case{"[]", 0}, Case{R"([{"date": "2024-03-05 00:00:00", "sunrise": "06:40", "sunset": "18:05"},
                                   {"date": "2024-03-06", "sunrise": "06:38"},
                                   {"sunset": "18:08"}])",
                              3}}) {
        SCOPED_TRACE(c.body);
        ASSERT_TRUE(devserver().setFault(answer(kPath, c.body)));
        auto scene = mount(0);
        ASSERT_TRUE(loaded(*scene));
        EXPECT_TRUE(header(*scene, "weather_components_instruments_twilight_day_description"));
        EXPECT_EQ(scene->state<Page>().astro_days->size(), c.rows);
        EXPECT_EQ(scene->findIdentifier("sun_day_row_" + std::to_string(c.rows)), nullptr);
        if (c.rows == 3) {
            EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_0")),
                      (std::vector<std::string>{"Tue", "05", "06:40", "18:05"}));
            // A day that does not read as a date and time is labelled with today's.
            EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_1")),
                      (std::vector<std::string>{"Tue", "10", "06:38", "-"}));
            EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_2")),
                      (std::vector<std::string>{"Tue", "10", "-", "18:08"}));
        }
    }
}

// Every time row shows a dash for a time that is missing ("-1"), empty or unreadable, in the
// today section and in the ten-day table alike; the times that read stay as they came.
TEST_F(InstrumentsSunDetailViewTest, AMissingTimeIsADashInEveryRow) {
    auto valueAfter = [](const std::vector<std::string>& texts, const char* key) -> std::string {
        const auto label = std::find(texts.begin(), texts.end(), view::localizedText(key));
        return label != texts.end() && label + 1 != texts.end() ? *(label + 1) : "(no row)";
    };
    for (const char* missing : {"-1", "", "7:05", "25:00", "06:12 AM"}) {
        SCOPED_TRACE(std::string("\"") + missing + "\"");
        ASSERT_TRUE(devserver().setFault(
            answer(kPath, std::string(R"([{"date": "2024-03-05 00:00:00", "sunrise": ")") + missing +
                              R"(", "sunset": "18:05"}, {"date": "2024-03-06 00:00:00", "sunset": ")" +
                              missing + R"("}])")));
        auto scene = mount(0, missing, "18:47", missing, missing);
        const auto today = scene->texts();
        EXPECT_EQ(valueAfter(today, "instruments_sun_detail_section_today_1"), "-");
        EXPECT_EQ(valueAfter(today, "instruments_sun_detail_section_today_2"), "18:47");
        EXPECT_EQ(valueAfter(today, "instruments_sun_detail_section_today_3"), "-");
        EXPECT_EQ(valueAfter(today, "instruments_sun_detail_section_today_4"), "-");
        EXPECT_EQ(valueAfter(today, "instruments_sun_detail_section_today_5"), "-") << "no day length";
        ASSERT_TRUE(loaded(*scene));
        EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_0")),
                  (std::vector<std::string>{"Tue", "05", "-", "18:05"}));
        EXPECT_EQ(scene->texts(scene->findIdentifier("sun_day_row_1")),
                  (std::vector<std::string>{"Wed", "06", "-", "-"}));
    }
}

TEST_F(InstrumentsSunDetailViewTest, TheTodaySectionFollowsTheCardsDrawing) {
    struct Case {
        std::int64_t skin;
        bool today;
        unsigned red, green, blue;  // the rows' background
    };
    for (const Case& c :
         {Case{0, true, 0x3B, 0x4B, 0x53}, Case{1, true, 0xFE, 0xFA, 0xE0}, Case{2, false, 0, 0, 0}}) {
        SCOPED_TRACE(c.skin);
        auto scene = mount(c.skin);
        const auto* today = header(*scene, "instruments_sun_detail_section_today");
        EXPECT_EQ(today != nullptr, c.today);
        if (!c.today) {
            EXPECT_FALSE(scene->findText("06:12"));
            continue;
        }
        const auto label =
            scene->frameOf(scene->findText(view::localizedText("instruments_sun_detail_section_today_3")));
        const auto pixel = instruments_testing::pixelAt(*scene, {label.minX() - 6, label.midY()});
        EXPECT_EQ(pixel.red, c.red);
        EXPECT_EQ(pixel.green, c.green);
        EXPECT_EQ(pixel.blue, c.blue);
        if (c.skin == 1) scene->writePNG(instruments_testing::snapshotPath("sun-page-sabrel.png"));
    }
}

TEST_F(InstrumentsSunDetailViewTest, WithoutAReplyTheTableWaitsAndTheNextAppearanceAsksAgain) {
    ASSERT_TRUE(devserver().setFault(components_testing::droppedReply(kPath)));
    auto scene = mount(0, "-1", "18:47");
    EXPECT_FALSE(scene->findText("-1")) << "a missing time is a dash";
    EXPECT_TRUE(testing_support::drainAfterRequests(*queue, devserver(), kPath, 1));
    scene->runUntilIdle();
    EXPECT_TRUE(scene->findIdentifier("progress"));
    EXPECT_EQ(*scene->state<Page>().dayLight, "");

    scene->setScrollOffset(scene->find("ScrollView"), {0, 900});
    scene->tap(scene->findIdentifier("about_row"));
    scene->runAnimations();
    EXPECT_TRUE(scene->findText(view::localizedText("instruments_sun_detail_about_text")));
    scene->writePNG(instruments_testing::snapshotPath("sun-information.png"));
    ASSERT_TRUE(scene->goBack());
    scene->runAnimations();
    ASSERT_TRUE(loaded(*scene));
    EXPECT_EQ(testing_support::requestCount(devserver(), kPath), 2u);
}

TEST_F(InstrumentsSunDetailViewTest, EveryWeekdayShowsWholeInEveryLanguageAtTheDefaultAndTheLargestTextSize) {
    std::string week = "[";
    for (int day = 25; day <= 31; ++day)  // Monday 25 to Sunday 31 March 2024
        week += std::string(day > 25 ? "," : "") + R"({"date": "2024-03-)" + std::to_string(day) +
                R"( 00:00:00", "sunrise": "06:40", "sunset": "18:05"})";
    week += "]";
    for (const char* locale : {"en_US", "it_IT", "es_ES", "fr_FR", "de_DE"}) {
        for (const auto size : {view::DynamicTypeSize::large, view::DynamicTypeSize::xxxLarge}) {
            SCOPED_TRACE(std::string(locale) + " at size " + std::to_string(int(size)));
            platform::core::Locale::setCurrent(platform::core::Locale(locale));
            platform::core::Localization::shared().setLanguage(locale);
            ASSERT_TRUE(devserver().setFault(answer(kPath, week)));
            auto scene = mount(0);
            scene->setEnvironment([size](view::EnvironmentValues& e) { e.dynamicTypeSize = size; });
            ASSERT_TRUE(loaded(*scene));
            ASSERT_TRUE(scene->findIdentifier("sun_day_row_6"));
            EXPECT_EQ(testing_support::brokenTexts(*scene), std::vector<std::string>{});
        }
    }
}
