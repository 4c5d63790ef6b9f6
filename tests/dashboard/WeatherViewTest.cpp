#include <gtest/gtest.h>

#include <map>

#include "dashboard/PlaceMenuText.h"
#include "dashboard/WeatherMessageView.h"
#include "dashboard/WeatherUpdateView.h"
#include "dashboard/WeatherView.h"
#include "editing/AddComponentsView.h"
#include "platform/core/Console.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "support/ComponentInputs.h"
#include "support/LayoutReplies.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"
#include "tests/location/LocationTestSupport.h"

using namespace dashboard_testing;
namespace view = platform::view;
using testing_support::inputsOf;

namespace {

std::string text(const char* key) {
    return localizedString(key, "WeatherView");
}

// A page of `groups` groups, group j of kind `kinds[j]` with cards of the given kinds.
UserComponentsLocalDB pageOf(std::int64_t id_location,
                             const std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>>& groups,
                             const std::string& prefix) {
    std::vector<UserComponentsComponentLocalDB> component;
    std::int64_t order = 0;
    for (const auto& [kind, cards] : groups) {
        std::vector<UserComponentsComponentsLocalDB> rows;
        std::int64_t position = 0;
        for (std::int64_t card : cards)
            rows.push_back(
                {id_location * 100 + card, id_location, id_location == 0 ? 1 : 0, card, 0, ++position});
        const std::string name = prefix + " " + std::to_string(kind);
        component.emplace_back(kind, ++order, name, name, name, name, name, name, "", "", rows);
    }
    return UserComponentsLocalDB(id_location, "", "", component);
}

// The weather tab in its navigation view, with the app's models, fake sensors (location use
// authorised) and the devserver's account-less user.
class WeatherViewTest : public WeatherScreenTest {
  protected:
    void SetUp() override {
        WeatherScreenTest::SetUp();
        sensors.position->setStatus(4);
    }
    void TearDown() override {
        scene.reset();
        WeatherScreenTest::TearDown();
    }

    // Mounts the tab. Unless `load`, its appearance's load finds no backend (status -3), so that
    // the test can set the screen's state without a reply overwriting it.
    void mount(bool load = false, view::Size size = {393, 852}) {
        if (!load) platform::core::Settings::set("BACKEND_BASE_URL", "http://127.0.0.1:1/");
        scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(WeatherView{}).environmentObject(store).environmentObject(settings), size);
        scene->runUntilIdle();
        if (!load) drainUntil(*queue, [&] { return shown().userComponentsLoaded.get() == -3; });
    }
    WeatherView::State& state() { return scene->state<WeatherView>(); }
    WeatherScreen& shown() { return *state().screen; }
    // Scrolls the page on show down to its end and back, a screen at a time: each card is built
    // as it comes near (and stays).
    void scrollThroughThePage() {
        const view::Node* content = scene->find("ScrollContent");
        ASSERT_TRUE(content && content->parent());
        const view::Node* page = content->parent();
        const double end = content->frame().height() - page->frame().height();
        for (double y = 0; y < end + page->frame().height(); y += page->frame().height())
            scene->setScrollOffset(page, {0, y});
        scene->setScrollOffset(page, {0, 0});
    }

    // Three pages (the device position, Rome, Paris) with their groups, shown as loaded pages.
    void threePages() {
        auto& screen = shown();
        screen.localLocation = {{1, 0, "Milan"}};
        screen.location = {{2, 12, "Rome"}, {3, 40, "Paris"}};
        screen.totalLocation = 3;
        screen.userComponentsVM->userComponentsLocalDB = {
            pageOf(0, {{1, {1, 3, 4}}, {3, {17}}}, "Milan"),
            pageOf(12, {{2, {10}}, {7, {1}}}, "Rome"),
            pageOf(40, {{5, {12, 13}}}, "Paris"),
        };
        screen.userComponentsLoaded = 1;
        scene->runUntilIdle();
    }

    location_testing::FakeSensors sensors;
    std::unique_ptr<view::testing::Scene> scene;
};

}  // namespace

// What each screen status shows: the pages with the bar's items (1 and -7), a message screen, the
// update screen with its alert, or the loading indicator alone; the indicator's part is always
// there, with the handlers on it.
TEST_F(WeatherViewTest, EachStatusShowsItsContent) {
    mount();
    threePages();
    struct Case {
        std::int64_t status;
        bool pages;
        std::string title;  // a message screen's title, "" for none
        bool update;
    };
    for (const Case& c : std::vector<Case>{{1, true, "", false},
                                           {-7, true, "", false},
                                           {-1, false, text("weather_server_error_1"), false},
                                           {-2, false, "", true},
                                           {-3, false, text("weather_no_internet_1"), false},
                                           {-4, false, text("weather_server_under_maintenance_1"), false},
                                           {-5, false, text("weather_location_restricted"), false},
                                           {-6, false, text("weather_location_not_determined"), false},
                                           {0, false, "", false},
                                           {5, false, "", false},
                                           {-8, false, "", false}}) {
        SCOPED_TRACE(c.status);
        shown().showingAlert = true;
        shown().userComponentsLoaded = c.status;
        scene->runUntilIdle();
        EXPECT_EQ(scene->find("PageStrip") != nullptr, c.pages);
        EXPECT_EQ(scene->findIdentifier("weather_add_components") != nullptr, c.pages);
        EXPECT_EQ(scene->find<WeatherMessageView>() != nullptr, !c.title.empty());
        if (!c.title.empty()) {
            EXPECT_NE(scene->findText(c.title), nullptr);
        }
        EXPECT_EQ(scene->find<WeatherUpdateView>() != nullptr, c.update);
        EXPECT_EQ(scene->findText(text("weather_update_app_title")) != nullptr, c.update);
        EXPECT_NE(scene->findIdentifier("weather_activity"), nullptr);
        EXPECT_EQ(scene->findIdentifier("progress") != nullptr, !c.pages && c.title.empty() && !c.update);
    }
}

TEST_F(WeatherViewTest, TheMessageScreensShowTheirRowOfTheTable) {
    struct Case {
        std::int64_t status;
        const char* image;
        bool symbol;
        const char* title;
        const char* subtitle;
    };
    for (const Case& c :
         std::vector<Case>{{-1, "server_error", false, "weather_server_error_1", "weather_server_error_2"},
                           {-3, "server_error", false, "weather_no_internet_1", "weather_no_internet_2"},
                           {-4, "server_error", false, "weather_server_under_maintenance_1",
                            "weather_server_under_maintenance_2"},
                           {-5, "location.slash.circle.fill", true, "weather_location_restricted",
                            "weather_location_denied"},
                           {-6, "location.viewfinder", true, "weather_location_not_determined",
                            "weather_location_denied"}}) {
        auto screen = WeatherMessageView::forStatus(c.status);
        EXPECT_EQ(screen.image, c.image);
        EXPECT_EQ(screen.imageKind == WeatherMessageView::ImageKind::symbol, c.symbol);
        EXPECT_EQ(screen.titleKey, c.title);
        EXPECT_EQ(screen.subtitleKey, c.subtitle);
    }
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene message(WeatherMessageView::forStatus(-5), {393, 700});
    message.runUntilIdle();
    const auto* title = message.findText(text("weather_location_restricted"));
    const auto* subtitle = message.findText(text("weather_location_denied"));
    ASSERT_TRUE(title && subtitle);
    EXPECT_LT(title->frame().maxY(), subtitle->frame().minY());
    // Picture and texts sit in the middle of the screen.
    EXPECT_NEAR(title->frame().midX(), 393 / 2.0, 1);
    EXPECT_GT(title->frame().minY(), 250);
    EXPECT_LT(subtitle->frame().maxY(), 500);
}

TEST_F(WeatherViewTest, TheUpdateButtonRemembersTheUpdateAndOpensTheStorePage) {
    mount();
    std::vector<std::string> opened;
    shown().userComponentsLoaded = -2;
    shown().showingAlert = true;
    scene->setEnvironment([&](view::EnvironmentValues& e) {
        e.setObject(std::make_shared<view::OpenURLAction>(
            view::OpenURLAction{[&](const std::string& url) { opened.push_back(url); }}));
    });
    scene->runUntilIdle();
    store->needAppUpdate = false;
    ASSERT_NE(scene->findText(localizedString("weather_update_app_ok", "WeatherView")), nullptr)
        << scene->dump();
    scene->tap(scene->findText(localizedString("weather_update_app_ok", "WeatherView")));
    scene->runUntilIdle();
    EXPECT_TRUE(store->needAppUpdate.get());
    EXPECT_FALSE(shown().showingAlert.get());
    EXPECT_EQ(opened, std::vector<std::string>{platform::core::Settings::value("APP_STORE_URL")});
    EXPECT_EQ(shown().userComponentsLoaded.get(), -2);
    EXPECT_EQ(scene->findText(text("weather_update_app_title")), nullptr);

    // An address that is no URL: nothing opens, the flag is set all the same.
    const auto address = platform::core::Settings::value("APP_STORE_URL");
    platform::core::Settings::set("APP_STORE_URL", "no address");
    store->needAppUpdate = false;
    shown().showingAlert = true;
    scene->runUntilIdle();
    scene->tap(scene->findText(localizedString("weather_update_app_ok", "WeatherView")));
    scene->runUntilIdle();
    platform::core::Settings::set("APP_STORE_URL", address);
    EXPECT_TRUE(store->needAppUpdate.get());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WeatherViewTest, ThePagerFollowsTheSelectionBothWays) {
    mount();
    threePages();
    EXPECT_NE(scene->findText("Milan 1"), nullptr);
    ASSERT_TRUE(scene->swipePage(true));
    scene->runUntilIdle();
    EXPECT_EQ(shown().selected_location.get(), 1);
    EXPECT_NE(scene->findText("Rome 2"), nullptr);
    shown().selected_location = 2;
    scene->runUntilIdle();
    scene->runAnimations();
    EXPECT_NE(scene->findText("Paris 5"), nullptr);
    // A page asked for beyond the pages shows the last one.
    shown().selected_location = 9;
    scene->runUntilIdle();
    scene->runAnimations();
    EXPECT_NE(scene->findText("Paris 5"), nullptr);
}

TEST_F(WeatherViewTest, WithoutPlacesTheTabLeadsToThePicker) {
    mount();
    threePages();
    shown().totalLocation = 0;  // the rows stay: the count decides
    scene->runUntilIdle();
    EXPECT_EQ(scene->find("PageStrip"), nullptr);
    const auto* add = scene->findText(text("weather_add_component"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(scene->findText(text("weather_location_denied")), nullptr);  // the bar's centre is empty
    platform::core::Console::Capture console;
    scene->tap(add);
    scene->runUntilIdle();
    EXPECT_TRUE(console.contains("Refresh"));
    ASSERT_NE(scene->find<AddComponentsView>(), nullptr);
    EXPECT_EQ(inputsOf<AddComponentsView>(*scene).selected_location, 0);
    EXPECT_EQ(inputsOf<AddComponentsView>(*scene).userComponentsLocalDB.size(), 3u);
    EXPECT_NE(scene->findText(localizedString("add_components_title", "AddComponentsView")), nullptr);

    // A count with no rows: a pager without pages. (Shown again, the tab loads again: it finds no
    // backend.)
    scene->goBack();
    drainUntil(*queue, [&] { return shown().userComponentsLoaded.get() == -3; });
    shown().userComponentsLoaded = 1;
    shown().totalLocation = 2;
    shown().userComponentsVM->userComponentsLocalDB = {};
    scene->runUntilIdle();
    EXPECT_NE(scene->findWhere([](const view::Node& n) {
        return n.element().typeName().find("Pager") != std::string::npos;
    }),
              nullptr);
    EXPECT_EQ(scene->find("ComponentsView"), nullptr);
    EXPECT_EQ(scene->findText(text("weather_add_component")), nullptr);
}

// Kinds 1, 2 and 5 two cards a row on a phone, every other kind (an unknown one included) one card
// across; headers 40 points high over their grids.
TEST_F(WeatherViewTest, SectionsLayTheirCardsOutByTheGroupsKind) {
    mount();
    auto& screen = shown();
    screen.totalLocation = 1;
    screen.userComponentsVM->userComponentsLocalDB = {
        pageOf(0, {{1, {1, 3}}, {3, {17}}, {9, {22}}, {2, {}}}, "Kind")};
    screen.userComponentsLoaded = 1;
    scene->runUntilIdle();
    auto cards = scene->findAll("ComponentsView");
    ASSERT_EQ(cards.size(), 4u);
    const double content = 393 - 32;
    EXPECT_LT(cards[0]->frame().width(), content / 2);
    EXPECT_NEAR(cards[0]->frame().minY(), cards[1]->frame().minY(), 0.5);
    EXPECT_NEAR(cards[2]->frame().width(), content, 0.5);
    EXPECT_NEAR(cards[3]->frame().width(), content, 0.5);
    const auto* header = scene->findText("Kind 2");
    ASSERT_NE(header, nullptr);  // a group without cards keeps its header
    const view::Node* frame = scene->findText("Kind 1");
    while (frame && frame->element().typeName() != "Frame") frame = frame->parent();
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->frame().height(), 40, 0.5);
    EXPECT_EQ(WeatherView::columnsOf(5).size(), 2u);
    EXPECT_EQ(WeatherView::columnsOf(4).size(), 1u);
    EXPECT_EQ(WeatherView::columnsOf(0).size(), 1u);
}

TEST_F(WeatherViewTest, TheMenuOffersEveryPageAndTurnsThePager) {
    mount();
    threePages();
    const auto* menu = scene->findIdentifier("weather_place_menu");
    ASSERT_NE(menu, nullptr);
    scene->tap(menu);
    scene->runUntilIdle();
    ASSERT_NE(scene->findText("Paris"), nullptr) << scene->dump();
    platform::core::Console::Capture console;
    scene->tap(scene->findText("Paris"));
    scene->runUntilIdle();
    scene->runAnimations();
    EXPECT_TRUE(console.contains("Refresh"));
    EXPECT_EQ(shown().selected_location.get(), 2);
    EXPECT_NE(scene->findText("Paris 5"), nullptr);

    // Location use denied: the notice in place of the menu, the links stay.
    sensors.position->setStatus(2);
    scene->runUntilIdle();
    shown().userComponentsLoaded = 1;
    scene->runUntilIdle();
    EXPECT_EQ(scene->findIdentifier("weather_place_menu"), nullptr);
    EXPECT_NE(scene->findText(text("weather_location_denied")), nullptr);
    EXPECT_NE(scene->findIdentifier("weather_add_components"), nullptr);
    EXPECT_NE(scene->findIdentifier("weather_customizations"), nullptr);
}

TEST_F(WeatherViewTest, TheBarsLinksOpenThePickerOnTheDevicePositionAndTheHub) {
    mount();
    threePages();
    shown().selected_location = 2;
    scene->runUntilIdle();
    platform::core::Console::Capture console;
    scene->tap(scene->findIdentifier("weather_add_components"));
    scene->runUntilIdle();
    EXPECT_TRUE(console.contains("Refresh"));
    ASSERT_NE(scene->find<AddComponentsView>(), nullptr);
    EXPECT_EQ(inputsOf<AddComponentsView>(*scene).selected_location, 0);
    scene->goBack();
    // Shown again, the tab loads again and finds no backend; its pages come back by hand.
    drainUntil(*queue, [&] { return shown().userComponentsLoaded.get() == -3; });
    shown().userComponentsLoaded = 1;
    scene->runUntilIdle();
    ASSERT_NE(scene->findIdentifier("weather_customizations"), nullptr);
    scene->tap(scene->findIdentifier("weather_customizations"));
    scene->runUntilIdle();
    EXPECT_NE(scene->findText(localizedString("customizations_title", "CustomizationsView")), nullptr);
}

// A refresh signal raised before the tab is built is not lost: its current value reaches the
// tab as its subscription starts, and the tab takes it (the flag falls back) and loads its
// pages afresh.
TEST_F(WeatherViewTest, ARefreshSignalRaisedBeforeTheTabIsBuiltIsTaken) {
    struct Case {
        const char* name;
        platform::observe::Published<bool> UserSettings::*signal;
    };
    for (const Case& c :
         {Case{"moveToDashboard", &UserSettings::moveToDashboard},
          Case{"updateDashboard", &UserSettings::updateDashboard},
          Case{"updateDashboardAfterLocationDelete", &UserSettings::updateDashboardAfterLocationDelete}}) {
        SCOPED_TRACE(c.name);
        scene.reset();
        (*settings.*c.signal) = true;
        const std::size_t before = logSize();
        mount(true);
        EXPECT_TRUE(drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return shown().userComponentsLoaded.get() == 1;
        }));
        EXPECT_FALSE((*settings.*c.signal).get());
        EXPECT_GE(countSince(before, kLayoutPath), 1u);
    }
}

// Menu names: 25 characters as a reader counts them, combining marks and emoji sequences whole.
TEST(PlaceMenuTextTest, NamesAreCutAfterTwentyFiveCharacters) {
    struct Case {
        std::string name, shown;
    };
    const std::string thirty = "Castelnuovo di Garfagnana xyz";
    const std::string combining = "e\u0301";  // é as e and a combining acute accent
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    std::string accents, accentsCut, emoji, emojiCut;
    for (int i = 0; i < 30; ++i) {
        accents += combining;
        emoji += family;
        if (i < 25) accentsCut += combining, emojiCut += family;
    }
    for (const Case& c : std::vector<Case>{{thirty, "Castelnuovo di Garfagnana"},
                                           {"Rome", "Rome"},
                                           {"", ""},
                                           {accents, accentsCut},
                                           {emoji, emojiCut},
                                           {std::string(25, 'a'), std::string(25, 'a')}})
        EXPECT_EQ(PlaceMenuText::shortened(c.name), c.shown) << c.name;
}

TEST_F(WeatherScreenTest, TheMenuLabelNamesThePageShown) {
    location_testing::FakeSensors sensors;
    LocationManager manager;
    manager.currentCity = "Sant'Antonio di Gallura in Sardegna";
    store->currentLocation = "Stored city";
    struct Case {
        bool device, saved;
        std::int64_t page;
        std::string label;
    };
    for (const Case& c : std::vector<Case>{{true, false, 3, "Sant'Antonio di Gallura i"},
                                           {true, true, 0, "Sant'Antonio di Gallura i"},
                                           {true, true, 2, "Paris"},
                                           {true, true, 4, ""},
                                           {false, false, 0, "Stored city"},
                                           {false, true, 0, "Rome of the thirty letters"},
                                           {false, true, 1, "Paris"}}) {
        screen->localLocation = c.device ? std::vector<LocationLocalUserComponentsLocalDB>{{1, 0, "Milan"}}
                                         : std::vector<LocationLocalUserComponentsLocalDB>{};
        screen->location =
            c.saved ? std::vector<LocationUserComponentsLocalDB>{{2, 12, "Rome of the thirty letters!!"},
                                                                 {3, 40, "Paris"}}
                    : std::vector<LocationUserComponentsLocalDB>{};
        screen->selected_location = c.page;
        EXPECT_EQ(WeatherView::placeMenuLabelText(*screen, manager), c.label.substr(0, 25));
    }
}

namespace {

// The device position with one sensor section of three cards (kinds 1, 3 and 4), as the layout
// fetch writes it into the local table.
std::string sensorLayout() {
    std::vector<testing_support::LayoutRow> rows(3);
    const std::int64_t kinds[] = {1, 3, 4};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].id = 70 + static_cast<std::int64_t>(i);
        rows[i].id_component = 1;
        rows[i].id_components = kinds[i];
        rows[i].components_order = static_cast<std::int64_t>(i) + 1;
        rows[i].location_current = 1;
    }
    return testing_support::layoutBody(1, {57}, rows);
}

std::vector<std::int64_t> sensorKinds(const std::vector<UserComponentsLocalDB>& pages) {
    std::vector<std::int64_t> kinds;
    if (pages.empty() || pages.front().component.empty()) return kinds;
    for (const auto& card : pages.front().component.front().components) kinds.push_back(card.id_components);
    return kinds;
}
std::vector<std::int64_t> sensorKinds(const WeatherScreen& screen) {
    return sensorKinds(screen.userComponentsVM->userComponentsLocalDB.get());
}

}  // namespace

// A drag that passes over a card exchanges the two at once; ending it outside every card puts the
// table's order back, dropping it on a card sends the new position.
TEST_F(WeatherViewTest, CardsReorderByDragAndDropWithinTheirSection) {
    testing_support::DevserverFault layout;
    layout.path = kLayoutPath;
    layout.body = sensorLayout();
    layout.count = 1;
    devserver().setFault(layout);
    mount(true);
    ASSERT_TRUE(drainUntil(*queue, [&] { return shown().userComponentsLoaded.get() == 1; }));
    scene->runUntilIdle();
    ASSERT_EQ(sensorKinds(shown()), (std::vector<std::int64_t>{1, 3, 4}));
    auto cards = scene->findAll("ComponentsView");
    ASSERT_EQ(cards.size(), 3u);

    std::vector<std::vector<std::int64_t>> seen;
    auto subscription = shown().userComponentsVM->userComponentsLocalDB.sink(
        [&](const std::vector<UserComponentsLocalDB>& pages) { seen.push_back(sensorKinds(pages)); });
    // Over the right-hand neighbour, then down into the empty cell beside the third card.
    const view::Rect neighbour = cards[1]->frame();
    const view::Point outside{neighbour.midX(), neighbour.maxY() + 30};
    scene->dragAndDrop(cards[0], outside, 20);
    scene->runUntilIdle();
    EXPECT_EQ(shown().userComponentsVM->currentPage.get()->id_components, 1);
    std::string published;
    for (const auto& order : seen) {
        for (auto kind : order) published += std::to_string(kind) + " ";
        published += "| ";
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::vector<std::int64_t>{3, 1, 4}), seen.end())
        << published;
    EXPECT_EQ(sensorKinds(shown()), (std::vector<std::int64_t>{1, 3, 4}));  // read back from the table

    const auto orders = requestCount(devserver(), "/api/1_7/components_order.php");
    cards = scene->findAll("ComponentsView");
    scene->dragAndDrop(cards[0], cards[1]->frame().center(), 20);
    scene->runUntilIdle();
    EXPECT_EQ(shown().userComponentsVM->currentPage.get(), std::nullopt);
    ASSERT_TRUE(drainUntil(
        *queue, [&] { return requestCount(devserver(), "/api/1_7/components_order.php") > orders; }));
    EXPECT_NE(devserver().requestLog().find("from_order=1 id_component=1 id_location=0"), std::string::npos);
    EXPECT_NE(devserver().requestLog().find("to_order=2"), std::string::npos);
}

// A refresh re-renders only what changed: the same weather again runs no card's body, and a new
// temperature runs the bodies of the cards that show it and of no other.
TEST_F(WeatherViewTest, ARefreshRunsOnlyTheCardsWhoseValuesChanged) {
    mount();
    auto& screen = shown();
    screen.localLocation = {{1, 0, "Milan"}};
    screen.totalLocation = 1;
    screen.userComponentsVM->userComponentsLocalDB = {pageOf(
        0, {{1, {1, 3, 4, 8, 9}}, {2, {10, 2, 5, 11, 25, 22}}, {5, {12, 13, 23, 26}}, {6, {24}}}, "Group")};
    auto weather = [](double temperature) {
        Current now;
        now.humidity = 64, now.is_day = "yes", now.pressure = 1016, now.temperature = temperature;
        now.uv_index = 5, now.visibility = 10;
        Location where;
        where.localtime = "2026-06-21 14:30", where.utc_offset = "2", where.lat = "45.464",
        where.lon = "9.19";
        StratovaneAstroAstro sky;
        sky.sunrise = "05:34", sky.sunset = "21:15";
        PlaceWeather place;
        place.current = PlaceWeather::Conditions::of(now);
        place.days = ComponentsView::placeholderForecast();
        place.position = PlaceWeather::Position::of(where);
        place.events = PlaceWeather::Events::of(sky);
        return std::vector<PlaceWeather>{place};
    };
    screen.placeWeather = weather(21);
    screen.isWeatherLoaded = true;
    screen.allWeatherDataLoaded = 2;
    screen.userComponentsLoaded = 1;
    scene->runUntilIdle();
    scrollThroughThePage();

    const std::vector<std::string> showTemperature = {"SensorsTemperatureView", "InstrumentsThermometerView"};
    const std::vector<std::string> others = {"SensorsPressureView",
                                             "SensorsHumidityView",
                                             "SensorsSunriseView",
                                             "SensorsSunsetView",
                                             "InstrumentsBarometerView",
                                             "InstrumentsHygrometerView",
                                             "InstrumentsUvMeterView",
                                             "InstrumentsVisibilityView",
                                             "ClockView",
                                             "InstrumentsSunView",
                                             "InstrumentsMoonView",
                                             "InstrumentsTwilightView",
                                             "InstrumentsPhotographyView",
                                             "MapsCurrentView"};
    auto renders = [&](const std::vector<std::string>& types) {
        std::map<std::string, int> counts;
        for (const auto& type : types) {
            const auto* node = scene->find(type);
            EXPECT_NE(node, nullptr) << type;
            counts[type] = node ? node->renderCount() : -1;
        }
        return counts;
    };
    const auto before = renders(others);
    const auto cardsBefore = renders({"ComponentsView"});
    const auto temperatureBefore = renders(showTemperature);

    screen.placeWeather = weather(21);
    scene->runUntilIdle();
    EXPECT_EQ(renders({"ComponentsView"}), cardsBefore);
    EXPECT_EQ(renders(others), before);
    EXPECT_EQ(renders(showTemperature), temperatureBefore);

    screen.placeWeather = weather(23);
    scene->runUntilIdle();
    EXPECT_EQ(renders(others), before);
    for (const auto& [type, count] : renders(showTemperature))
        EXPECT_GT(count, temperatureBefore.at(type)) << type;
}
