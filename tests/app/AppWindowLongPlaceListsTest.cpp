// The app in a real window, against the devserver with seventeen saved places besides the device
// position: the weather tab's place menu and the component picker's place chooser list more places
// than the window is tall. Each stays inside the window, and with the X server's own wheel and
// pointer (XTest, on the test program's own display) the person scrolls to its last place and to
// its first, and chooses each.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "SignedInAppWindowTest.h"
#include "dashboard/PlaceMenuText.h"
#include "dashboard/WeatherView.h"
#include "editing/AddComponentsView.h"
#include "platform/view/Presentation.h"
#include "support/WindowSnapshot.h"

namespace view = platform::view;
using Scrolling = testing_support::WindowDriver::Scrolling;

namespace {

constexpr std::int64_t kSavedPlaces = 17;

// The first node inside `node` (itself included) showing `text`.
const view::Node* textWithin(const view::Node& node, const std::string& text) {
    if (node.element().textContent(node) == text) return &node;
    for (const auto& child : node.children())
        if (const view::Node* found = textWithin(*child, text)) return found;
    return nullptr;
}

bool inside(const view::Rect& outer, const view::Rect& inner) {
    return inner.minX() >= outer.minX() - 0.5 && inner.maxX() <= outer.maxX() + 0.5 &&
           inner.minY() >= outer.minY() - 0.5 && inner.maxY() <= outer.maxY() + 0.5;
}

class AppWindowLongPlaceListsTest : public SignedInAppWindowTest {
  public:
    static void SetUpTestSuite() { startDevserver({"--saved-places", std::to_string(kSavedPlaces)}); }
    static void TearDownTestSuite() { stopDevserver(); }

  protected:
    void SetUp() override {
        openWindow([&] {
            const auto* weather = window->shownState<WeatherView>();
            return weather && weather->screen->totalLocation.get() == kSavedPlaces + 1 &&
                   weather->screen->localLocation->size() == 1 && settled();
        });
    }

    const WeatherScreen& screen() const { return *window->shownState<WeatherView>()->screen.get(); }
    const std::string& city() const {
        return *window->shownState<WeatherView>()->locationManager->currentCity;
    }
    const view::Node* menu() const { return window->shownIdentifier(view::presentation::kDialogIdentifier); }
    // The place's text in the open menu.
    const view::Node* option(const std::string& place) const {
        const view::Node* open = menu();
        return open ? textWithin(*open, place) : nullptr;
    }
    bool shows(const std::string& place) const {
        const view::Node* text = option(place);
        return text && window->showsWhole(*text);
    }

    // Opens the menu whose label is the node of `identifier`: it lies inside the window, its first
    // place in view.
    void open(const std::string& identifier, const std::string& firstPlace) {
        const view::Node* label = window->shownIdentifier(identifier);
        ASSERT_TRUE(label) << "no " << identifier;
        ASSERT_TRUE(window->mouseClick(label->visualFrame().center()));
        ASSERT_TRUE(window->runUntil([&] { return menu() && settled(); })) << "no menu opens";
        const view::Rect frame = menu()->children()[0]->visualFrame();
        EXPECT_TRUE(inside({{0, 0}, host->graph().size()}, frame))
            << "the menu reaches from " << frame.minY() << " to " << frame.maxY();
        EXPECT_TRUE(shows(firstPlace)) << "the first place is out of view";
    }
    // What the window shows, for people to look at: view-snapshots/app/<name>.png.
    void snapshot(const std::string& name) const {
        const auto folder = std::filesystem::path(STRATOVANE_BINARY_DIR) / "view-snapshots" / "app";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(testing_support::writeWindowPNG(host->window(), (folder / (name + ".png")).string()));
    }
    // Brings `place` into view as `how` says and clicks it; the menu closes.
    void choose(const std::string& place, Scrolling how) {
        const view::Node* text = window->scrollIntoView([&] { return option(place); }, how);
        ASSERT_TRUE(text) << place << " never comes into view";
        ASSERT_TRUE(window->mouseClick(text->visualFrame().center()));
        ASSERT_TRUE(window->runUntil([&] { return !menu() && settled(); })) << "the menu stays open";
    }

    // The weather tab at rest on the page of `tag`, its menu naming `name`.
    bool weatherShows(std::int64_t tag, const std::string& name) const {
        const auto* weather = window->shownState<WeatherView>();
        if (!weather || !settled() || weather->screen->selected_location.get() != tag ||
            weather->screen->shownPage() != tag)
            return false;
        const view::Node* label = window->shownIdentifier("weather_place_menu");
        return label && textWithin(*label, PlaceMenuText::shortened(name));
    }
    // The component picker at rest on place `tag`, its chooser naming `name`.
    bool pickerShows(std::int64_t tag, const std::string& name) const {
        const auto* picker = window->shownState<AddComponentsView>();
        if (!picker || !settled() || *picker->selected_location != tag) return false;
        const view::Node* chooser = window->shownIdentifier("add_components_place_chooser");
        return chooser && textWithin(*chooser, name);
    }
};

}  // namespace

// The weather tab's place menu: the last saved place, reached with the wheel; then the device
// position, after a drag to the foot of the list and drags back to its top.
TEST_F(AppWindowLongPlaceListsTest, TheWeatherTabsPlaceMenuScrollsToItsLastAndFirstPlace) {
    const std::string last = screen().location->back().location_name.value_or("");
    ASSERT_FALSE(last.empty());
    open("weather_place_menu", city());
    ASSERT_FALSE(HasFatalFailure());
    snapshot("long-weather-menu-top");
    EXPECT_FALSE(shows(last));
    choose(last, Scrolling::wheel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(window->runUntil([&] { return weatherShows(kSavedPlaces, last); }))
        << "the weather tab does not show " << last;

    open("weather_place_menu", city());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(window->scrollIntoView([&] { return option(last); }, Scrolling::drag));
    snapshot("long-weather-menu-foot");
    EXPECT_FALSE(shows(city()));
    choose(city(), Scrolling::drag);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(window->runUntil([&] { return weatherShows(0, city()); }))
        << "the weather tab does not show the device position";
}

// The component picker's place chooser: the last saved place, reached with a drag; then the device
// position, with the wheel after the list was turned to its foot.
TEST_F(AppWindowLongPlaceListsTest, TheComponentPickersPlaceChooserScrollsToItsLastAndFirstPlace) {
    ASSERT_TRUE(
        window->mouseClick(window->shownIdentifier("weather_add_components")->visualFrame().center()));
    ASSERT_TRUE(window->runUntil([&] {
        const auto* picker = window->shownState<AddComponentsView>();
        return picker && *picker->componentsLoaded == 1 && picker->location->size() == kSavedPlaces &&
               settled();
    })) << "the component picker shows no places";
    const auto* picker = window->shownState<AddComponentsView>();
    const std::string last = AddComponentsView::shortName(picker->location->back().name.value_or(""));
    const std::string device = AddComponentsView::shortName(picker->city);
    ASSERT_FALSE(last.empty());

    open("add_components_place_chooser", device);
    ASSERT_FALSE(HasFatalFailure());
    snapshot("long-picker-places-top");
    EXPECT_FALSE(shows(last));
    choose(last, Scrolling::drag);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(window->runUntil([&] { return pickerShows(kSavedPlaces, last); }))
        << "the picker is not on " << last;

    open("add_components_place_chooser", device);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(window->scrollIntoView([&] { return option(last); }, Scrolling::wheel));
    snapshot("long-picker-places-foot");
    EXPECT_FALSE(shows(device));
    choose(device, Scrolling::wheel);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(window->runUntil([&] { return pickerShows(0, device); }))
        << "the picker is not on the device position";
}
