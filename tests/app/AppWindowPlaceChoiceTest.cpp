// The app in a real window, against the devserver with three saved places: on the places tab the
// person reorders, deletes and adds places with the X server's own pointer and keyboard (XTest,
// on the test program's own display), then opens each place from its row; the weather tab shows
// that row's place, whatever the changes before moved.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SignedInAppWindowTest.h"
#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "dashboard/PlaceMenuText.h"
#include "dashboard/WeatherView.h"
#include "location/LocationView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/LocationService.h"
#include "platform/view/List.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/TabView.h"
#include "support/DevserverFixture.h"
#include "support/SignedInDevice.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"

namespace view = platform::view;
using platform::host::WindowHost;
using testing_support::WindowDriver;

namespace {

constexpr int kPlacesTab = 1, kSettingsTab = 3;

// A place row as the places tab lists it: its id, its name and the identifier of its row.
struct PlaceRow {
    std::int64_t id;
    std::string name;
    std::string identifier;
};

// The first node inside `node` (itself included) that `wanted` picks.
const view::Node* within(const view::Node& node, const std::function<bool(const view::Node&)>& wanted) {
    if (wanted(node)) return &node;
    for (const auto& child : node.children())
        if (const view::Node* found = within(*child, wanted)) return found;
    return nullptr;
}

bool identified(const view::Node& node, const char* identifier) {
    return node.element().accessibilityIdentifier() == std::string(identifier);
}

class AppWindowPlaceChoiceTest : public SignedInAppWindowTest {
  public:
    static void SetUpTestSuite() { startDevserver({"--saved-places", "3"}); }
    static void TearDownTestSuite() { stopDevserver(); }

  protected:
    void SetUp() override {
        openWindow([&] {
            const auto* weather = window->shownState<WeatherView>();
            return weather && weather->screen->totalLocation.get() == 4 && settled();
        });
    }

    std::size_t requests(const std::string& path) const {
        const std::string log = devserver().requestLog();
        std::size_t n = 0;
        for (auto at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++n;
        return n;
    }
    // Runs until the devserver has heard `path` more than `before` times and then one more
    // request of any kind (the reload that its answer brings).
    bool answeredAndReloaded(const std::string& path, std::size_t before) const {
        return window->runUntil([&] {
            if (requests(path) <= before) return false;
            const std::string log = devserver().requestLog();
            const auto last = log.rfind(path);
            return log.find('\n', log.find('\n', last) + 1) != std::string::npos;
        });
    }

    void openTab(int tag) {
        ASSERT_TRUE(window->mouseClick(
            window->shownIdentifier(view::tabs::itemIdentifier(tag))->visualFrame().center()));
    }
    const LocationView::State* places() const { return window->shownState<LocationView>(); }
    // The places tab on show with its rows read, every saved place active, and their weather (which
    // makes the rows taller), at rest.
    void openPlaces(std::size_t saved) {
        openTab(kPlacesTab);
        ASSERT_TRUE(window->runUntil([&] {
            const auto* tab = places();
            if (!tab || tab->locationCurrent->size() != 1 || tab->location->size() != saved ||
                !rowsHaveWeather())
                return false;
            for (const auto& row : *tab->location)
                if (!LocationView::isActive(row)) return false;
            return window->shownIdentifier("location_row_" + std::to_string(saved - 1)) && settled();
        })) << "the places tab shows no "
            << saved << " saved places";
    }
    // The places tab's rows have their weather, the device position's too (which the simulated
    // device's fix brings).
    bool rowsHaveWeather() const {
        const auto* tab = places();
        return tab && *tab->weatherLoaded && tab->rowWeather->device.has_value();
    }
    // The rows of the places tab as it shows them: the device position, then the saved places.
    std::vector<PlaceRow> rows() const {
        const auto* tab = places();
        std::vector<PlaceRow> out;
        out.push_back({tab->locationCurrent->front().id.value_or(0), *tab->locationManager->currentCity,
                       "location_row_current"});
        for (std::size_t i = 0; i < tab->location->size(); ++i)
            out.push_back({(*tab->location)[i].id.value_or(0), (*tab->location)[i].name.value_or(""),
                           "location_row_" + std::to_string(i)});
        return out;
    }
    std::vector<std::string> savedNames() const {
        std::vector<std::string> names;
        for (const auto& row : *places()->location) names.push_back(row.name.value_or(""));
        return names;
    }
    // The list row around the node of `identifier`.
    const view::Node* listRow(const std::string& identifier) const {
        const view::Node* n = window->shownIdentifier(identifier);
        while (n && !identified(*n, view::list::kRowIdentifier)) n = n->parent();
        return n;
    }
    void edit(const char* word) {
        ASSERT_TRUE(window->mouseClick(window->shownText(view::localizedText(word))->visualFrame().center()));
        ASSERT_TRUE(window->runUntil([&] { return settled(); }));
    }

    // The weather tab at rest on the page of `place`, among pages in the order of `order`, its
    // menu naming the place.
    bool weatherShows(const PlaceRow& place, const std::vector<PlaceRow>& order) const {
        const auto* weather = window->shownState<WeatherView>();
        if (!weather || !settled()) return false;
        const WeatherScreen& screen = *weather->screen;
        if (screen.userComponentsLoaded.get() != screen.pageStatus()) return false;
        // The first page is the device position's, known by its entry; the others by their places.
        const auto& pages = screen.userComponentsVM->userComponentsLocalDB.get();
        if (pages.size() != order.size() || screen.localLocation->size() != 1 ||
            screen.localLocation->front().id_location != order[0].id)
            return false;
        for (std::size_t i = 1; i < pages.size(); ++i)
            if (pages[i].id_location != order[i].id) return false;
        const auto page = std::size_t(screen.shownPage());
        if (page != 0 && pages[page].id_location != place.id) return false;
        if (page == 0 && place.id != order[0].id) return false;
        if (WeatherView::placeMenuLabelText(screen, *weather->locationManager) !=
            PlaceMenuText::shortened(place.name))
            return false;
        // The menu in the bar names it, and the pager has come to rest on its page.
        const view::Node* menu = window->shownIdentifier("weather_place_menu");
        if (!menu || !within(*menu, [&](const view::Node& n) {
                return n.element().textContent(n) == PlaceMenuText::shortened(place.name);
            }))
            return false;
        const view::Node* strip =
            window->shown([](const view::Node& n) { return n.element().typeName() == "PageStrip"; });
        if (!strip) return false;
        return within(*strip, [&](const view::Node& n) {
            return n.parent() == strip && std::abs(n.frame().minX() - strip->frame().minX()) < 0.5;
        });
    }
    // What the weather tab shows, for a failure's message.
    std::string weatherShown() const {
        const auto* weather = window->shownState<WeatherView>();
        if (!weather) return "no weather tab";
        const WeatherScreen& screen = *weather->screen;
        std::string text = "status " + std::to_string(screen.userComponentsLoaded.get()) + ", pages";
        for (const auto& page : screen.userComponentsVM->userComponentsLocalDB.get())
            text += " " + std::to_string(page.id_location);
        for (const auto& device : screen.localLocation.get())
            text += ", device " + std::to_string(device.id.value_or(-9)) + "/" +
                    std::to_string(device.id_location.value_or(-9));
        text += ", page " + std::to_string(screen.shownPage()) + ", menu \"" +
                WeatherView::placeMenuLabelText(screen, *weather->locationManager) + "\"" +
                (settled() ? "" : ", moving");
        return text;
    }
    // Opens each place of the places tab from its row, `first` first, then the others from the top.
    void openEachPlace(const std::string& first = {}) {
        ASSERT_TRUE(window->runUntil([&] { return rowsHaveWeather() && settled(); }));
        std::vector<PlaceRow> order = rows();
        std::vector<PlaceRow> clicks;
        for (const auto& row : order)
            if (row.name == first) clicks.push_back(row);
        for (const auto& row : order)
            if (row.name != first) clicks.push_back(row);
        for (const PlaceRow& place : clicks) {
            SCOPED_TRACE(place.name + " " + std::to_string(place.id));
            const view::Node* row = listRow(place.identifier);
            ASSERT_TRUE(row);
            const view::Point at = row->visualFrame().center();
            ASSERT_TRUE(window->mouseClick(at));
            EXPECT_TRUE(window->runUntil([&] { return weatherShows(place, order); }))
                << "the weather tab shows another place: " << weatherShown();
            openPlaces(order.size() - 1);
            ASSERT_EQ(rows().size(), order.size());
        }
    }
};

}  // namespace

TEST_F(AppWindowPlaceChoiceTest, EachRowOpensItsPlaceAfterAMoveADeleteAndAnAdd) {
    openPlaces(3);
    ASSERT_EQ(savedNames(), (std::vector<std::string>{"Rome", "New York", "London"}));

    // New York dragged by its handle to the top; the backend's answer reloads the list.
    edit("Edit");
    {
        std::vector<const view::Node*> handles;
        window->shown([&](const view::Node& n) {
            if (identified(n, view::list::kReorderHandleIdentifier)) handles.push_back(&n);
            return false;
        });
        ASSERT_EQ(handles.size(), 3u);
        const view::Point from = handles[1]->visualFrame().center();
        const view::Point onto{from.x, handles[0]->visualFrame().center().y};
        const std::size_t sent = requests("location_order.php");
        ASSERT_TRUE(window->mouseDrag(from, onto, 12));
        ASSERT_TRUE(answeredAndReloaded("location_order.php", sent));
    }
    edit("Done");
    ASSERT_TRUE(window->runUntil([&] { return settled() && savedNames()[0] == "New York"; }));
    ASSERT_EQ(savedNames(), (std::vector<std::string>{"New York", "Rome", "London"}));
    {
        SCOPED_TRACE("after the move");
        openEachPlace("Rome");
    }

    // New York deleted with its row's delete control and button.
    edit("Edit");
    {
        const view::Node* row = listRow("location_row_0");
        ASSERT_TRUE(row);
        const view::Node* control = within(
            *row, [](const view::Node& n) { return identified(n, view::list::kDeleteControlIdentifier); });
        ASSERT_TRUE(control);
        ASSERT_TRUE(window->mouseClick(control->visualFrame().center()));
        ASSERT_TRUE(window->runUntil(
            [&] { return settled() && window->shownIdentifier(view::list::kDeleteButtonIdentifier); }));
        const std::size_t sent = requests("location_delete.php");
        ASSERT_TRUE(window->mouseClick(
            window->shownIdentifier(view::list::kDeleteButtonIdentifier)->visualFrame().center()));
        ASSERT_TRUE(answeredAndReloaded("location_delete.php", sent));
    }
    edit("Done");
    ASSERT_TRUE(window->runUntil([&] { return settled() && savedNames().size() == 2; }));
    ASSERT_EQ(savedNames(), (std::vector<std::string>{"Rome", "London"}));
    {
        SCOPED_TRACE("after the delete");
        openEachPlace("London");
    }

    // Oslo found by the search and added; its dashboard gets a card (from the component picker
    // of another device), and the places tab, shown again, lists it active.
    {
        const view::Node* field = window->shownText(view::localizedText("add_components_search_location"));
        ASSERT_TRUE(field);
        ASSERT_TRUE(window->mouseClick(field->visualFrame().center()));
        ASSERT_TRUE(window->typeText("Oslo"));
        ASSERT_TRUE(
            window->runUntil([&] { return settled() && window->shownIdentifier("location_search_hit"); }));
        ASSERT_TRUE(
            window->mouseClick(window->shownIdentifier("location_search_hit")->visualFrame().center()));
        ASSERT_TRUE(window->runUntil([&] { return settled() && savedNames().size() == 3; }));
        ASSERT_EQ(savedNames().back(), "Oslo");
        const std::int64_t oslo = places()->location->back().id.value_or(0);
        devserver().post("api/1_7/components_add.php",
                         "id_location=" + std::to_string(oslo) + "&id_components=1");
        openTab(kSettingsTab);
        ASSERT_TRUE(window->runUntil([&] { return !places() && settled(); }));
        openPlaces(3);
    }
    {
        SCOPED_TRACE("after the add");
        openEachPlace("Oslo");
    }
}
