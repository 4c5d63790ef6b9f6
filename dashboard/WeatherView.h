#pragma once

#include <cstdint>
#include <memory>

#include "dashboard/WeatherScreen.h"
#include "location/LocationManager.h"
#include "platform/view/Views.h"

// The weather tab: one swipeable page per place of the user's layout (the device position first
// when the layout has it, then the saved places), each page the place's component groups as
// headed grids of dashboard cards; or, by the screen status, the loading indicator, a message
// screen or the update alert. Its navigation bar carries the place menu and the links to the
// component picker and the customisation hub. Cards reorder by drag and drop within their group.
// Needs `Store` and `UserSettings` in its environment; the tab root hosts it in a navigation view.
struct WeatherView {
    struct State : platform::view::ViewState {
        platform::view::StateObject<WeatherScreen> screen{this,
                                                          std::make_shared<WeatherScreen>(nullptr, nullptr)};
        platform::view::StateObject<LocationManager> locationManager{this};
        // The pages the bar's links and the empty state push.
        platform::view::State<bool> showsPicker{this, false};
        platform::view::State<bool> showsPickerFromEmptyState{this, false};
        platform::view::State<bool> showsCustomizations{this, false};
        // Connects the screen to the device's position, motion access and review request once,
        // with the state.
        explicit State(const WeatherView&);
    };

    platform::view::View body(State& state, platform::view::Context& context) const;

    // What the status shows: the pager and its toolbar (1 and -7), a message screen, the update
    // screen, or nothing (loading).
    platform::view::View statusPart(State& state, platform::view::Context& context) const;

    // The place pager (statuses 1 and -7) and its pages.
    platform::view::View placePager(State& state, std::int64_t branch) const;
    platform::view::View emptyState(State& state) const;
    platform::view::View locationPage(State& state, std::size_t page, std::int64_t branch) const;
    platform::view::View componentSection(State& state, std::size_t page, std::size_t section,
                                          std::int64_t branch) const;
    platform::view::View componentCell(State& state, const UserComponentsComponentsLocalDB& row,
                                       std::size_t page, std::size_t section, std::int64_t branch) const;

    // The component picker, as the empty state and the bar open it.
    platform::view::View pickerPage(State& state) const;
    // A flag that pushes a page and writes the line "Refresh" when it is raised.
    static platform::view::Binding<bool> refreshingLink(platform::view::Binding<bool> flag);

    // The navigation bar of the pages.
    std::vector<platform::view::ToolbarItem> toolbar(State& state, std::int64_t branch) const;
    platform::view::View locationPermissionTitleView(State& state, std::int64_t branch) const;
    platform::view::View placeMenu(State& state) const;
    platform::view::View toolbarLinks(State& state) const;
    // The name the menu's label shows (cut to 25 characters).
    static std::string placeMenuLabelText(const WeatherScreen& screen,
                                          const LocationManager& locationManager);

    // The column set of a section of group kind `id_component`: two adaptive columns of at least
    // 150 points for the kinds 1, 2 and 5, one full-width column for every other.
    static std::vector<platform::view::GridItem> columnsOf(std::int64_t id_component);
};
