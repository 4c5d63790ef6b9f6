// The places tab: its rules as tables, then the screen mounted on the manual main queue against
// the devserver (search, add, delete, reorder and their replies) with scripted sensors.
#include <gtest/gtest.h>

#include <sstream>

#include "LocationTestSupport.h"
#include "location/LocationView.h"
#include "platform/view/testing/Scene.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"

namespace {

using location_testing::DevserverPlacesTest;
using platform::view::testing::Scene;
using testing_support::drainFor;
using testing_support::drainUntil;
using Row = LocationUserComponentsViewLocalDB;
using Rows = LocationView::Rows;
namespace view = platform::view;

Row place(std::int64_t id, std::string lat, std::string lon, std::int64_t cards = 1) {
    Row row;
    row.id = id;
    row.name = "Place " + std::to_string(id);
    row.latitude = std::move(lat);
    row.longitude = std::move(lon);
    row.user_components_num = cards;
    return row;
}

TEST(LocationViewRulesTest, SectionsShown) {
    using S = LocationView::Sections;
    const std::tuple<std::string, bool, std::size_t, S> cases[] = {
        {"", true, 0, {true, false, false}},  {"", true, 2, {true, true, false}},
        {"", false, 2, {false, true, false}}, {"", false, 0, {false, false, false}},
        {"B", true, 2, {false, false, true}}, {"B", false, 0, {false, false, true}},
    };
    for (const auto& [text, current, saved, shown] : cases)
        EXPECT_EQ(LocationView::sectionsShown(text, current, saved), shown) << text << current << saved;
}

// Every row with both numbers is asked for, the device row first; a row without them is left out
// and has no weather position. The device row takes the backend's coordinates, else the fix.
TEST(LocationViewRulesTest, TheRowsWeatherRequest) {
    using P = std::vector<WeatherService::Place>;
    using Slots = std::vector<std::optional<std::size_t>>;
    const Rows saved{place(11, "59.9", "10.7"), place(12, "-12.0", "-77.0"),
                     place(13, "41.9", std::string())};
    const WeatherService::Place fix{"45.46", "9.19"}, noFix{"", ""};
    struct Case {
        const char* name;
        Rows current, saved;
        WeatherService::Place position;
        P places;
        std::optional<std::size_t> device;
        Slots savedSlots;
    };
    const Case cases[] = {
        {"the backend's coordinates first",
         {place(0, "45.1", "9.2")},
         saved,
         fix,
         P{{"45.1", "9.2"}, {"59.9", "10.7"}, {"-12.0", "-77.0"}},
         0,
         Slots{1, 2, std::nullopt}},
        {"none kept: the fix",
         {place(0, "", "")},
         saved,
         fix,
         P{{"45.46", "9.19"}, {"59.9", "10.7"}, {"-12.0", "-77.0"}},
         0,
         Slots{1, 2, std::nullopt}},
        {"half kept: the fix", {place(0, "45.1", "")}, {}, fix, P{{"45.46", "9.19"}}, 0, Slots{}},
        {"no fix either: left out",
         {place(0, "", "")},
         saved,
         noFix,
         P{{"59.9", "10.7"}, {"-12.0", "-77.0"}},
         std::nullopt,
         Slots{0, 1, std::nullopt}},
        {"no device row",
         {},
         saved,
         fix,
         P{{"59.9", "10.7"}, {"-12.0", "-77.0"}},
         std::nullopt,
         Slots{0, 1, std::nullopt}},
        {"two device rows: neither",
         {place(0, "45.1", "9.2"), place(1, "1", "1")},
         saved,
         fix,
         P{{"59.9", "10.7"}, {"-12.0", "-77.0"}},
         std::nullopt,
         Slots{0, 1, std::nullopt}},
        {"nothing with coordinates", {Row{}}, {Row{}}, noFix, P{}, std::nullopt, Slots{std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = LocationView::rowWeatherRequest(c.current, c.saved, c.position);
        EXPECT_EQ(request.places, c.places);
        EXPECT_EQ(request.device, c.device);
        EXPECT_EQ(request.saved, c.savedSlots);
    }
}

TEST(LocationViewRulesTest, TemperatureTexts) {
    constexpr std::int64_t C = UnitOption::celsius, F = UnitOption::fahrenheit, K = UnitOption::kelvin;
    const std::tuple<std::int64_t, const char*, std::optional<std::string>> cases[] = {
        {C, "12", "12°C"},
        {F, "12", "53°F"},
        {K, "12", "285K"},
        {C, "-19", "-19°C"},
        {F, "-19", "-2°F"},
        {K, "-19", "254K"},
        {F, "-40", "-40°F"},
        {K, "-40", "233K"},
        {C, "abc", "0°C"},
        {C, "12.5", "0°C"},
        {F, "abc", "32°F"},
        {K, "abc", "273K"},
        {UnitOption::millibar, "12", std::nullopt},
        {0, "12", std::nullopt},
        {-1, "12", std::nullopt},
    };
    for (const auto& [unit, text, shown] : cases)
        EXPECT_EQ(LocationView::temperatureText(unit, text), shown) << unit << " " << text;
}

TEST(LocationViewRulesTest, MoveOrdersAreThePlacesPositionsBeforeAndAfter) {
    const std::tuple<view::IndexSet, int, std::int64_t, std::int64_t> cases[] = {
        {{0}, 4, 1, 4}, {{0}, 2, 1, 2}, {{3}, 0, 4, 1}, {{2}, 1, 3, 2}, {{1}, 1, 2, 2}, {{2, 1}, 0, 2, 1},
    };
    for (const auto& [source, destination, from, to] : cases)
        EXPECT_EQ(LocationView::moveOrders(source, destination), std::make_pair(from, to)) << destination;
}

TEST(LocationViewRulesTest, WhatAddingAHitSends) {
    using A = LocationView::InsertArguments;
    const std::pair<ResultsSearchLocationResponse, A> cases[] = {
        {{"Italy", "45.4", "9.1", "Milan", "Lombardy", "Europe/Rome", "1.0"},
         {"Milan", "Lombardy", "Italy", "Europe/Rome", 1.0, "45.4", "9.1"}},
        {{"Italy", "45.4", "9.1", "Milan", "", "Europe/Rome", "-3.5"},
         {"Milan", "-", "Italy", "Europe/Rome", -3.5, "45.4", "9.1"}},
        {{}, {"", "-", "", "", 0, "", ""}},
        {{"X", "1", "2", "Y", std::nullopt, "Z", "soon"}, {"Y", "-", "X", "Z", 0, "1", "2"}},
    };
    for (const auto& [hit, sent] : cases) EXPECT_EQ(LocationView::insertArguments(hit), sent);
}

TEST(LocationViewRulesTest, TheTemperatureUnitOfTheFirstStoredRow) {
    auto row = [](std::int64_t id, std::optional<std::int64_t> option) {
        UserUnitsViewLocalDB r;
        r.id = id;
        r.units_id = option;
        return r;
    };
    const std::pair<UnitRows, std::optional<std::int64_t>> cases[] = {
        {{row(0, 2)}, UnitOption::celsius},
        {{row(5, 1)}, UnitOption::celsius},
        {{row(5, 2), row(6, 3)}, UnitOption::fahrenheit},
        {{row(5, 3)}, UnitOption::kelvin},
        {{row(5, 9)}, std::nullopt},
        {{row(5, std::nullopt)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [rows, unit] : cases) EXPECT_EQ(LocationView::unitFor(rows), unit);
}

// --- The screen ---

class LocationViewTest : public DevserverPlacesTest {
  protected:
    void SetUp() override {
        DevserverPlacesTest::SetUp();
        sensors.position->setStatus(platform::sensors::authorization::authorizedWhenInUse);
    }

    void mount() {
        view::Binding<int> tab([this] { return selectedTab; }, [this](int v) { selectedTab = v; });
        scene = std::make_unique<Scene>(
            view::View(view::NavigationView(view::View(LocationView{tab}))).environmentObject(userSettings),
            view::Size{393, 852});
        scene->runUntilIdle();
    }
    LocationView::State& state() { return scene->state<LocationView>(); }
    bool settle(const std::function<bool()>& done) {
        return drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    std::vector<std::string> savedNames() {
        std::vector<std::string> out;
        for (const Row& r : *state().location) out.push_back(r.name.value_or(""));
        return out;
    }
    // Waits until the saved places were asked for again after `before` requests, and for the
    // reply to land.
    void waitForReload(std::size_t before) {
        EXPECT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
            scene->runUntilIdle();
            return requests("location_components_num") > before;
        }));
        scene->runUntilIdle();
    }

    // The "query" of every current-weather request the devserver got, in order.
    std::vector<std::string> weatherQueries() {
        std::vector<std::string> out;
        std::istringstream log(devserver().requestLog());
        const std::regex current(" GET /current query:.* query=([^ ]*)");
        std::smatch match;
        for (std::string line; std::getline(log, line);)
            if (std::regex_search(line, match, current)) out.push_back(match[1]);
        return out;
    }
    // Whether the row of `identifier` shows `text`.
    bool rowShows(const std::string& identifier, const std::string& text) {
        const auto* row = scene->findIdentifier(identifier);
        if (!row) return false;
        auto texts = scene->texts(row);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::shared_ptr<UserSettings> userSettings = std::make_shared<UserSettings>();
    int selectedTab = 1;
    std::unique_ptr<Scene> scene;
};

TEST_F(LocationViewTest, OnAppearTheUnitTheEmptyListsThenTheRowsAndTheirWeather) {
    {
        auto db = LocalDatabase::open();
        namespace u = tables::user_units_view;
        ASSERT_TRUE(db->run(
            u::table.insert({u::id.set(5), u::id_user.set(idUser), u::unit_id.set(1), u::unit_name_en.set(""),
                             u::unit_name_it.set(""), u::unit_name_es.set(""), u::unit_name_fr.set(""),
                             u::unit_name_de.set(""), u::units_id.set(2), u::units_name_en.set(""),
                             u::units_name_it.set(""), u::units_name_es.set(""), u::units_name_fr.set(""),
                             u::units_name_de.set(""), u::last_update.set("")})));
    }
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    addPlace("Lima", "-12.04", "-77.03");
    placeCard(oslo);
    // The backend keeps coordinates for the device position once cards were placed on it there.
    devserver().post("api/1_7/components_local_add.php",
                     "id_user=" + std::to_string(idUser) + "&id_components=2&city=Milan&lat=45.46&lon=9.19");
    // The list's reply waits a little, so that the screen is seen before it.
    testing_support::DevserverFault slow;
    slow.path = "/api/1_7/location_components_num.php";
    slow.delayMs = 400;
    slow.count = 1;
    ASSERT_TRUE(devserver().setFault(slow));
    mount();
    EXPECT_EQ(*state().unit, UnitOption::fahrenheit) << "read from the table before the lists";
    EXPECT_TRUE(state().location->empty()) << "the immediate report empties the lists";
    EXPECT_FALSE(*state().weatherLoaded);

    ASSERT_TRUE(settle([&] { return *state().weatherLoaded; }));
    EXPECT_EQ(state().locationCurrent->size(), 1u);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Oslo", "Lima"}));
    // Every place is asked for, the device position first (at the backend's coordinates, with no
    // fix yet). Oslo has a card: its row shows its weather, from position 1; Lima is greyed.
    EXPECT_EQ(weatherQueries(), std::vector<std::string>{"45.46,9.19;59.91,10.75;-12.04,-77.03"});
    auto temperatures = (*state().weatherVM)->current_temperature_arr();
    ASSERT_EQ(temperatures.size(), 3u);
    const auto* osloRow = scene->findIdentifier("location_row_0");
    ASSERT_TRUE(osloRow);
    auto texts = scene->texts(osloRow);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        *LocationView::temperatureText(UnitOption::fahrenheit, temperatures[1])),
              texts.end())
        << scene->dump();
    EXPECT_TRUE(rowShows("location_row_current",
                         *LocationView::temperatureText(UnitOption::fahrenheit, temperatures[0])));
    EXPECT_EQ(scene->texts(scene->findIdentifier("location_row_1")), std::vector<std::string>{"Lima"});
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_favorites")));

    // Opening the active row raises the weather tab's signals; a greyed row answers with an alert.
    scene->tap(osloRow);
    EXPECT_EQ(*userSettings->selectLocationId, oslo);
    EXPECT_TRUE(*userSettings->updateDashboardFromLocation);
    EXPECT_TRUE(*userSettings->moveToDashboard);
    EXPECT_EQ(selectedTab, 0);
    // The device position's row asks for the first page: its entry has no place id of its own.
    selectedTab = 1;
    userSettings->moveToDashboard = false;
    scene->tap(scene->findIdentifier("location_row_current"));
    EXPECT_EQ(*userSettings->selectLocationId, -1);
    EXPECT_TRUE(*userSettings->moveToDashboard);
    EXPECT_EQ(selectedTab, 0);
    scene->tap(scene->findIdentifier("location_row_1"));
    scene->runUntilIdle();
    EXPECT_EQ(*state().activeAlert, LocationView::ActiveAlert::checkInsertLocation3);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_alert_3_title")));
}

TEST_F(LocationViewTest, TheDeviceRowWaitsForItsPositionAndTheOtherRowsShowTheirWeather) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    placeCard(oslo);
    mount();
    // A new user: the backend keeps no coordinates for the device position, and the device has
    // no fix yet. The device row is left out of the request; Oslo's row gets its weather.
    ASSERT_TRUE(settle([&] { return *state().weatherLoaded; }));
    EXPECT_EQ(weatherQueries(), std::vector<std::string>{"59.91,10.75"});
    ASSERT_EQ(state().locationCurrent->size(), 1u);
    EXPECT_EQ(state().locationCurrent->front().latitude, "");
    auto temperatures = (*state().weatherVM)->current_temperature_arr();
    ASSERT_EQ(temperatures.size(), 1u);
    const auto osloTemperature = *LocationView::temperatureText(UnitOption::celsius, temperatures[0]);
    EXPECT_TRUE(rowShows("location_row_0", osloTemperature)) << scene->dump();
    EXPECT_EQ(scene->texts(scene->findIdentifier("location_row_current")), std::vector<std::string>{""})
        << "the name only, no weather";

    // The fix comes and is named: the rows' weather is asked again, the device position first.
    sensors.position->deliver({{41.9, 12.5}});
    queue->runUntilIdle();
    ASSERT_FALSE(sensors.geocoder->requests().empty());
    queue->advance(platform::sensors::ReverseGeocoder::kMinimumInterval);
    ASSERT_TRUE(sensors.geocoder->answer(sensors.geocoder->requests().size() - 1,
                                         platform::sensors::FakeGeocoderBackend::place("Rome")));
    ASSERT_TRUE(settle([&] {
        return *state().weatherLoaded && (*state().weatherVM)->current_temperature_arr().size() == 2;
    }));
    scene->runUntilIdle();
    EXPECT_EQ(weatherQueries(), (std::vector<std::string>{"59.91,10.75", "41.9,12.5;59.91,10.75"}));
    temperatures = (*state().weatherVM)->current_temperature_arr();
    EXPECT_TRUE(rowShows("location_row_current", "Rome"));
    EXPECT_TRUE(rowShows("location_row_current",
                         *LocationView::temperatureText(UnitOption::celsius, temperatures[0])))
        << scene->dump();
    EXPECT_TRUE(
        rowShows("location_row_0", *LocationView::temperatureText(UnitOption::celsius, temperatures[1])));

    // Later fixes ask for nothing more: the device row has its weather.
    sensors.position->deliver({{41.91, 12.51}});
    queue->runUntilIdle();
    queue->advance(platform::sensors::ReverseGeocoder::kMinimumInterval);
    sensors.geocoder->answer(sensors.geocoder->requests().size() - 1,
                             platform::sensors::FakeGeocoderBackend::place("Rome"));
    drainFor(*queue, std::chrono::milliseconds(300));
    EXPECT_EQ(weatherQueries().size(), 2u);
}

TEST_F(LocationViewTest, APlaceTheServiceCouldNotAnswerShowsNoWeatherAndTheOthersTheirs) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    std::int64_t lima = addPlace("Lima", "-12.04", "-77.03");
    for (auto id : {oslo, lima}) placeCard(id);
    testing_support::DevserverFault oneRefused;
    oneRefused.path = "/current";
    oneRefused.body =
        R"([{"success": false, "error": {"code": 615, "type": "request_failed"}},)"
        R"( {"current": {"temperature": 17, "is_day": "yes", "weather_code": 113}, "location": {}}])";
    oneRefused.count = 1;
    ASSERT_TRUE(devserver().setFault(oneRefused));
    mount();
    ASSERT_TRUE(settle([&] { return *state().weatherLoaded; }));
    EXPECT_EQ(scene->texts(scene->findIdentifier("location_row_0")), std::vector<std::string>{"Oslo"});
    EXPECT_TRUE(rowShows("location_row_1", "17°C")) << scene->dump();
}

TEST_F(LocationViewTest, DeniedHidesTheDevicePositionUntilAnAppearSeesItAuthorised) {
    sensors.position->setStatus(platform::sensors::authorization::denied);
    mount();
    ASSERT_TRUE(settle([&] { return state().locationCurrent->size() == 1; }));
    EXPECT_FALSE(*state().activeCurrentLocation);
    EXPECT_FALSE(scene->findText(view::localizedText("add_components_current_location")));
    sensors.position->setStatus(platform::sensors::authorization::authorizedWhenInUse);
    queue->runUntilIdle();
    LocationView::onAppear(state());
    scene->runUntilIdle();
    EXPECT_TRUE(*state().activeCurrentLocation);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_current_location")));
}

TEST_F(LocationViewTest, ASearchAddsAPlaceAndAStaleReplyIsIgnored) {
    mount();
    ASSERT_TRUE(settle([&] { return state().locationCurrent->size() == 1; }));
    scene->tap(scene->findText(view::localizedText("add_components_search_location")));
    scene->type("B");
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_searched")));
    EXPECT_FALSE(scene->findText(view::localizedText("add_components_current_location")));
    scene->type("er");
    // The hits for "B" may show first, while "B" was the text; those for "Ber" replace them.
    ASSERT_TRUE(settle([&] {
        return !state().searchLocation->empty() && state().searchLocation->front().name == "Berlin";
    }));

    // A reply to a text typed past is not shown.
    auto berlin = *state().searchLocation;
    LocationView::showSearchHits(state(), "B", {ResultsSearchLocationResponse{}});
    EXPECT_EQ(*state().searchLocation, berlin);

    scene->tap(scene->findIdentifier("location_search_hit"));
    ASSERT_TRUE(settle([&] { return !state().location->empty(); }));
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Berlin"});
    EXPECT_EQ(*state().searchFor, "");
    EXPECT_TRUE(state().searchLocation->empty());
    EXPECT_FALSE(*state().isSearching);
    EXPECT_NE(devserver().requestLog().find("name=Berlin"), std::string::npos);

    // The same hit again: the backend has it already.
    LocationView::addSearchedLocation(state(), berlin.front());
    ASSERT_TRUE(settle([&] { return *state().showAlert; }));
    EXPECT_EQ(*state().activeAlert, LocationView::ActiveAlert::checkInsertLocation2);
}

TEST_F(LocationViewTest, InsertRepliesOtherThanSuccess) {
    mount();
    LocationView::State& s = state();
    s.searchFor = std::string("Ber");
    s.searchLocation = std::vector<ResultsSearchLocationResponse>{{}};
    LocationView::handleInsertReply(s, 3);
    EXPECT_FALSE(*s.showAlert);
    EXPECT_EQ(*s.searchFor, "Ber");
    LocationView::handleInsertReply(s, 0);
    EXPECT_EQ(*s.activeAlert, LocationView::ActiveAlert::checkInsertLocation0);
    EXPECT_TRUE(*s.showAlert);
    LocationView::dismissAlert(s);
    EXPECT_FALSE(*s.showAlert);
    EXPECT_EQ(*s.activeAlert, LocationView::ActiveAlert::checkInsertLocation0);
}

TEST_F(LocationViewTest, DeleteAndMoveShowAtOnceAndReloadAfterTheReply) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    std::int64_t lima = addPlace("Lima", "-12.04", "-77.03");
    std::int64_t rome = addPlace("Rome", "41.89", "12.48");
    for (auto id : {oslo, lima, rome}) placeCard(id);
    mount();
    ASSERT_TRUE(settle([&] { return state().location->size() == 3 && *state().weatherLoaded; }));

    // Move Rome to the top: sent as 3 to 1, shown at once, and the weather asked again.
    std::size_t weather = requests("/current");
    std::size_t lists = requests("location_components_num");
    LocationView::moveLocationRows(state(), {2}, 0);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Rome", "Oslo", "Lima"}));
    EXPECT_FALSE(*state().weatherLoaded);
    ASSERT_TRUE(settle([&] { return *userSettings->updateDashboard; }));
    EXPECT_NE(devserver().requestLog().find("from_order=3"), std::string::npos);
    EXPECT_GT(requests("/current"), weather);
    waitForReload(lists);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Rome", "Oslo", "Lima"})) << "as the backend has it";

    // Delete Oslo (second row): its id is sent, the row leaves at once.
    lists = requests("location_components_num");
    LocationView::deleteLocationRows(state(), {1});
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Rome", "Lima"}));
    ASSERT_TRUE(settle([&] { return *userSettings->updateDashboardAfterLocationDelete; }));
    EXPECT_NE(devserver().requestLog().find("id_location=" + std::to_string(oslo)), std::string::npos);
    waitForReload(lists);
    EXPECT_FALSE(*state().showAlert);
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Rome", "Lima"}));

    // A refused delete shows the alert and still raises the signal; the row stays gone.
    userSettings->updateDashboardAfterLocationDelete = false;
    testing_support::DevserverFault refused;
    refused.path = "/api/1_7/location_delete.php";
    refused.body = R"({"response": 0})";
    ASSERT_TRUE(devserver().setFault(refused));
    LocationView::deleteLocationRows(state(), {0});
    ASSERT_TRUE(settle([&] { return *state().showAlert; }));
    EXPECT_EQ(*state().activeAlert, LocationView::ActiveAlert::checkDeleteLocation0);
    EXPECT_TRUE(*userSettings->updateDashboardAfterLocationDelete);
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Lima"});
    devserver().clearFaults();
}

TEST_F(LocationViewTest, ADeleteWithoutAnswerShowsTheAlertAndReloadsTheLists) {
    std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    placeCard(oslo);
    mount();
    ASSERT_TRUE(settle([&] { return state().location->size() == 1; }));
    testing_support::DevserverFault dropped;
    dropped.path = "/api/1_7/location_delete.php";
    dropped.dropConnection = true;
    ASSERT_TRUE(devserver().setFault(dropped));
    LocationView::deleteCurrentLocationRows(state(), {0});
    LocationView::deleteLocationRows(state(), {0});
    EXPECT_TRUE(state().locationCurrent->empty());
    EXPECT_TRUE(state().location->empty());
    // The lists come back as the backend has them: it kept the device position (which it never
    // deletes) and deleted Oslo before the connection dropped.
    ASSERT_TRUE(settle([&] { return *state().showAlert && state().locationCurrent->size() == 1; }));
    EXPECT_TRUE(state().location->empty());
    EXPECT_EQ(*state().activeAlert, LocationView::ActiveAlert::checkDeleteLocation0);
    EXPECT_FALSE(*userSettings->updateDashboardAfterLocationDelete);
    EXPECT_EQ(requests("location_delete"), 2u) << "one delete per id";
}

}  // namespace
