// The component picker: its rules as tables, then the screen mounted on the manual main queue
// against the devserver (catalogue, places, search and save, additions and their replies).
#include <gtest/gtest.h>

#include "editing/AddComponentsView.h"
#include "editing/ComponentView.h"
#include "location/LocationTestSupport.h"
#include "platform/core/Console.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/testing/Scene.h"

namespace {

using location_testing::DevserverPlacesTest;
using platform::core::Console;
using platform::view::testing::Scene;
using testing_support::drainUntil;
using Ids = std::vector<std::int64_t>;
using V = AddComponentsView::LabelVariant;
namespace view = platform::view;

UserComponentsLocalDB page(std::int64_t id_location, std::vector<Ids> groups) {
    std::vector<UserComponentsComponentLocalDB> sections;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<UserComponentsComponentsLocalDB> cards;
        for (std::int64_t kind : groups[g])
            cards.push_back({.id_location = id_location, .id_components = kind});
        sections.emplace_back(std::int64_t(g) + 1, std::int64_t(g), "", "", "", "", "", "", "", "", cards);
    }
    return UserComponentsLocalDB(id_location, "", "", sections);
}

LocationLocalDB place(std::optional<std::int64_t> id, std::optional<std::string> name = std::nullopt) {
    LocationLocalDB row;
    row.id = id;
    row.name = std::move(name);
    return row;
}

TEST(AddComponentsViewRulesTest, TheChooserLabelVariant) {
    const std::tuple<std::size_t, std::int64_t, bool, V> cases[] = {
        {2, 0, false, V::device}, {2, 1, false, V::savedPlace},  {2, 2, true, V::savedPlace},
        {2, 3, true, V::device},  {0, 0, true, V::device},       {0, 0, false, V::placeholder},
        {0, 2, true, V::device},  {0, 2, false, V::placeholder}, {1, -1, true, V::device},
    };
    for (const auto& [count, selected, active, variant] : cases)
        EXPECT_EQ(AddComponentsView::labelVariant(count, selected, active), variant)
            << count << " " << selected;
}

TEST(AddComponentsViewRulesTest, NamesAreCutToTwentyFiveCharacters) {
    EXPECT_EQ(AddComponentsView::shortName("Milan"), "Milan");
    EXPECT_EQ(AddComponentsView::shortName(std::string(25, 'a')), std::string(25, 'a'));
    EXPECT_EQ(AddComponentsView::shortName("Llanfairpwllgwyngyllgogerychwyrndrobwll"),
              "Llanfairpwllgwyngyllgoger");
    std::string accents;
    for (int i = 0; i < 30; ++i) accents += "e\xCC\x81";
    std::string cut;
    for (int i = 0; i < 25; ++i) cut += "e\xCC\x81";
    EXPECT_EQ(AddComponentsView::shortName(accents), cut);
}

TEST(AddComponentsViewRulesTest, TheDisabledRule) {
    const std::vector<Ids> placed{{1, 2}, {}, {0, 24}};
    const std::tuple<std::vector<Ids>, std::int64_t, std::int64_t, bool> cases[] = {
        {placed, 0, 2, true}, {placed, 0, 24, false}, {placed, 1, 2, false}, {placed, 2, 24, true},
        {placed, 2, 0, true}, {placed, 3, 2, false},  {{}, 0, 2, false},     {{{2}}, 1, 2, false},
    };
    for (const auto& [lists, selected, id, disabled] : cases)
        EXPECT_EQ(AddComponentsView::isDisabled(lists, selected, id), disabled) << selected << " " << id;
}

TEST(AddComponentsViewRulesTest, CategoriesTakeTheirComponentsAndAbsentMatchesAbsent) {
    auto card = [](std::optional<std::int64_t> id, std::optional<std::int64_t> category) {
        ComponentsLocalDB row;
        row.id = id;
        row.id_component = category;
        return row;
    };
    const std::vector<ComponentsLocalDB> cards{card(1, 10), card(2, std::nullopt), card(3, 10), card(4, 11)};
    auto ids = [](const std::vector<ComponentsLocalDB>& rows) {
        Ids out;
        for (const auto& r : rows) out.push_back(r.id.value_or(0));
        return out;
    };
    ComponentLocalDB kinds;
    kinds.id = 10;
    EXPECT_EQ(ids(AddComponentsView::componentsOf(kinds, cards)), (Ids{1, 3}));
    kinds.id = std::nullopt;
    EXPECT_EQ(ids(AddComponentsView::componentsOf(kinds, cards)), (Ids{2}));
    kinds.id = 12;
    EXPECT_EQ(ids(AddComponentsView::componentsOf(kinds, cards)), Ids{});
}

TEST(AddComponentsViewRulesTest, LargeTextAndTheLocationPermission) {
    using D = view::DynamicTypeSize;
    EXPECT_FALSE(AddComponentsView::isLargeText(true, 6, D::large));
    EXPECT_TRUE(AddComponentsView::isLargeText(true, 0, D::xLarge));
    EXPECT_TRUE(AddComponentsView::isLargeText(true, 0, D::accessibility3));
    EXPECT_FALSE(AddComponentsView::isLargeText(false, 3, D::xxxLarge));
    EXPECT_TRUE(AddComponentsView::isLargeText(false, 4, D::small));
    EXPECT_TRUE(AddComponentsView::isLargeText(false, 3.5f, D::large));
    const std::pair<std::optional<int>, std::optional<bool>> cases[] = {
        {0, false},
        {1, false},
        {2, false},
        {3, true},
        {4, true},
        {7, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [status, allowed] : cases)
        EXPECT_EQ(AddComponentsView::currentLocationAllowed(status), allowed);
}

TEST(AddComponentsViewRulesTest, TheWalkOverTheDashboardPages) {
    const LocationLocalDB here = place(5, "Here");
    const LocationLocalDB a = place(11, "A"), b = place(12, "B"), c = place(13, "C");
    struct Case {
        std::vector<LocationLocalDB> current, saved;
        std::vector<UserComponentsLocalDB> pages;
        std::vector<Ids> expected;
        const char* what;
    };
    const Case cases[] = {
        {{here},
         {a, b, c},
         {page(0, {{1, 2}}), page(11, {{24}}), page(13, {{6}, {6, 17}})},
         {{1, 2}, {24}, {}, {6, 6, 17}},
         "B has no page; a kind in two groups counts twice"},
        {{},
         {a, b},
         {page(11, {{24}}), page(12, {{2}})},
         {{}, {24}, {2}},
         "no device row: the first page is A's"},
        {{here}, {}, {}, {{}}, "no pages at all"},
        {{here}, {a}, {page(0, {{3}})}, {{3}, {}}, "A beyond the pages"},
        {{}, {place(std::nullopt), a}, {page(11, {{9}})}, {{}, {}, {9}}, "a place without id moves nothing"},
        {{},
         {b, a},
         {page(11, {{9}}), page(12, {{8}})},
         {{}, {}, {9}},
         "a page passed by is not found again"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddComponentsView::userComponentIds(c.current, c.saved, c.pages), c.expected) << c.what;
}

// --- The screen ---

class AddComponentsViewTest : public DevserverPlacesTest {
  protected:
    void SetUp() override {
        DevserverPlacesTest::SetUp();
        sensors.position->setStatus(platform::sensors::authorization::authorizedWhenInUse);
    }
    void mount(std::vector<UserComponentsLocalDB> pages = {}, std::string lat = "45.4642",
               std::string lon = "9.19") {
        scene = std::make_unique<Scene>(view::View(view::NavigationView(view::View(AddComponentsView{
                                                       0, std::move(pages), lat, lon, "Milan"})))
                                            .environmentObject(userSettings),
                                        view::Size{393, 852});
        scene->runUntilIdle();
    }
    AddComponentsView::State& state() { return scene->state<AddComponentsView>(); }
    bool settle(const std::function<bool()>& done) {
        return drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    bool loaded() {
        return settle([&] { return *state().componentsLoaded == 1 && !state().userComponents->empty(); });
    }
    // Scrolls the list until the tile is on show, then taps it.
    void tapTile(std::int64_t kind) {
        const std::string identifier = "add_components_tile_" + std::to_string(kind);
        const view::Node* tile = scene->findIdentifier(identifier);
        ASSERT_TRUE(tile) << kind << "\n" << scene->dump();
        const view::Node* list = scene->find("ScrollView");
        // Frames are laid out in the content, before the scroll.
        const double top = tile->frame().origin.y - list->frame().origin.y;
        scene->setScrollOffset(list, {0, std::max(0.0, top - 200)});
        scene->runUntilIdle();
        scene->tap(scene->findIdentifier(identifier));
        scene->runUntilIdle();
    }
    void pressAdd() {
        scene->tap(scene->findIdentifier("add_components_add"));
        scene->runUntilIdle();
    }

    std::shared_ptr<UserSettings> userSettings = std::make_shared<UserSettings>();
    std::unique_ptr<Scene> scene;
};

TEST_F(AddComponentsViewTest, OpensOnTheDevicePositionThenShowsTheCatalogueAndAddsTheChoice) {
    mount();
    EXPECT_EQ(*state().selected_location, 0);
    EXPECT_FALSE(*state().canAdd);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_select_components")));
    ASSERT_TRUE(loaded()) << scene->dump();
    EXPECT_EQ(*state().height, 150);
    EXPECT_EQ(state().columns->size(), 3u);
    // The chooser's face: the device position's city.
    EXPECT_TRUE(scene->findText("Milan"));

    Console::Capture console;
    tapTile(24);
    tapTile(2);
    EXPECT_EQ(*state().selected_components, (Ids{24, 2}));
    EXPECT_TRUE(*state().canAdd);
    // A new user's device position holds every kind already: the backend refuses.
    pressAdd();
    ASSERT_TRUE(settle([&] { return *state().showAlert; }));
    EXPECT_EQ(*state().activeAlert, AddComponentsView::ActiveAlert::checkInsertLocation1);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_alert_1_title")));
    EXPECT_FALSE(*userSettings->moveToDashboard);
    const std::string log = devserver().requestLog();
    const auto sent = log.rfind("components_local_add");
    ASSERT_NE(sent, std::string::npos);
    EXPECT_NE(log.find("city=Milan id_components=24,2", sent), std::string::npos) << log.substr(sent);
    EXPECT_NE(log.find("lat=45.4642 lon=9.19", sent), std::string::npos) << log.substr(sent);
    EXPECT_TRUE(console.contains("Refresh"));
    EXPECT_EQ(*state().selected_components, (Ids{24, 2})) << "a refusal keeps the choice";
}

TEST_F(AddComponentsViewTest, PressingAddWithNothingChosenOrWithoutCoordinatesSendsNothing) {
    mount({}, "", "9.19");
    ASSERT_TRUE(loaded());
    const std::size_t before = requests("components_local_add");
    pressAdd();
    EXPECT_FALSE(*state().showAlert);
    tapTile(2);
    pressAdd();
    EXPECT_TRUE(*state().showAlert);
    EXPECT_EQ(*state().activeAlert, AddComponentsView::ActiveAlert::checkInsertLocation0);
    queue->runUntilIdle();
    EXPECT_EQ(requests("components_local_add"), before);
}

TEST_F(AddComponentsViewTest, ASavedPlaceDisablesItsKindsAndReceivesTheReversedEssentials) {
    const std::int64_t oslo = addPlace("Oslo", "59.91", "10.75");
    placeCard(oslo);  // kind 1 on Oslo
    // The device position's page first, as the dashboard orders them.
    mount({page(0, {{3}}), page(oslo, {{1}})});
    ASSERT_TRUE(settle([&] { return *state().componentsLoaded == 1 && state().location->size() == 1; }));
    ASSERT_EQ(state().localLocation->size(), 1u);
    EXPECT_EQ(*state().userComponents, (std::vector<Ids>{{3}, {1}}));

    // Choose Oslo in the menu.
    scene->tap(scene->findIdentifier("add_components_place_chooser"));
    scene->runUntilIdle();
    ASSERT_TRUE(scene->findText("Oslo")) << scene->dump();
    scene->tap(scene->findText("Oslo"));
    scene->runUntilIdle();
    EXPECT_EQ(*state().selected_location, 1);
    EXPECT_TRUE(AddComponentsView::isDisabled(*state().userComponents, 1, 1));

    scene->tap(scene->findIdentifier("add_components_essentials"));
    scene->runUntilIdle();
    EXPECT_TRUE(*state().isEssential);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_select_unselect")));
    const Ids chosen = *state().selected_components;
    ASSERT_FALSE(chosen.empty());
    pressAdd();
    EXPECT_EQ(*state().selected_components, Ids(chosen.rbegin(), chosen.rend()));
    ASSERT_TRUE(settle([&] { return *userSettings->moveToDashboard; }));
    EXPECT_EQ(*userSettings->selectLocationId, oslo);
    EXPECT_NE(devserver().requestLog().find("id_location=" + std::to_string(oslo)), std::string::npos);

    // Changing place turns the essentials off and empties the choice.
    state().selected_location = 0;
    scene->runUntilIdle();
    EXPECT_FALSE(*state().isEssential);
    EXPECT_EQ(*state().selected_components, Ids{});
    EXPECT_FALSE(*state().canAdd);
}

TEST_F(AddComponentsViewTest, ASearchSavesAPlaceAndTheEmptyTextsReplyIsNotShown) {
    mount();
    ASSERT_TRUE(loaded());
    scene->tap(scene->findText(view::localizedText("add_components_search_location")));
    scene->type("B");
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_searched")));
    EXPECT_FALSE(scene->findText(view::localizedText("add_components_select_components")));
    // The hits of "B" stay on show until the reply to "Ber" replaces them: that reply is waited
    // for once the one to "B" has come, so that no other reply is on its way.
    ASSERT_TRUE(settle([&] { return !state().searchLocation->empty(); }));
    const std::vector<AddComponentsView::Hit> hitsOfB = *state().searchLocation;
    scene->type("er");
    ASSERT_TRUE(settle([&] { return *state().searchLocation != hitsOfB; }));
    EXPECT_EQ(state().searchLocation->front().name, "Berlin");
    EXPECT_TRUE(*state().isSearching);
    const ResultsSearchLocationResponse berlin = state().searchLocation->front();

    const std::size_t searches = requests("autocomplete");
    scene->tap(scene->findIdentifier("add_components_search_hit"));
    ASSERT_TRUE(settle([&] { return state().location->size() == 1; }));
    EXPECT_EQ(state().location->front().name, "Berlin");
    EXPECT_EQ(*state().searchFor, "");
    EXPECT_FALSE(*state().isSearching);
    EXPECT_EQ(state().userComponents->size(), 2u);
    // The empty text was searched for too; its reply leaves the search dismissed.
    ASSERT_TRUE(settle([&] { return requests("autocomplete") > searches; }));
    testing_support::drainFor(*queue, std::chrono::milliseconds(300));
    scene->runUntilIdle();
    EXPECT_FALSE(*state().isSearching);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_select_components")));

    // The same place again: already saved.
    AddComponentsView::addSearchedLocation(state(), berlin);
    ASSERT_TRUE(settle([&] { return *state().showAlert; }));
    EXPECT_EQ(*state().activeAlert, AddComponentsView::ActiveAlert::checkInsertLocation2);
}

TEST_F(AddComponentsViewTest, RepliesAndTheLabelsPlaceholder) {
    sensors.position->setStatus(platform::sensors::authorization::denied);
    mount();
    EXPECT_FALSE(*state().activeCurrentLocation);
    EXPECT_TRUE(scene->findText(view::localizedText("add_components_section")));
    AddComponentsView::State& s = state();
    AddComponentsView::handleInsertResult(s, 3, 7);
    EXPECT_FALSE(*s.showAlert);
    EXPECT_FALSE(*userSettings->moveToDashboard);
    AddComponentsView::handleInsertResult(s, 0, 7);
    EXPECT_EQ(*s.activeAlert, AddComponentsView::ActiveAlert::checkInsertLocation0);
    scene->runUntilIdle();
    scene->tap(scene->findText(view::localizedText("OK")));
    EXPECT_FALSE(*s.showAlert);
    AddComponentsView::handleInsertLocationReply(s, 2);
    EXPECT_EQ(*s.activeAlert, AddComponentsView::ActiveAlert::checkInsertLocation2);
    AddComponentsView::handleInsertResult(s, 1, 7);
    EXPECT_EQ(*userSettings->selectLocationId, 7);
    EXPECT_TRUE(*userSettings->moveToDashboard);
}

TEST_F(AddComponentsViewTest, LargeTextGivesTwoWideColumnsOfTallTiles) {
    platform::core::UserDefaults::standard().set("fontSystemTextSize", false);
    platform::core::UserDefaults::standard().set("fontSliderValue", 4.0);
    mount();
    EXPECT_EQ(*state().height, 200);
    ASSERT_EQ(state().columns->size(), 2u);
    EXPECT_EQ((*state().columns)[0].minimum, 150);
}

}  // namespace
