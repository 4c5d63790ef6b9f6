#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customizations/InterfaceComponentsView.h"
#include "storage/ComponentUserComponentsLocalDB.h"

// The components placed on one place, in their dashboard order: the user deletes and reorders them
// and opens one component's items (`InterfaceComponentsView`, titled with the component's name in
// the device language). Changes follow the rules of the items editor: shown at once, sent one at a
// time, a confirmation reloads, a refusal alerts, every answer raises
// `updateDashboardFromInterface`; a confirmed delete that leaves no component, or whose reload
// answers 2, closes the page. The saved-places editor pushes it and gives it its title.
// Needs `UserSettings` in its environment.
struct InterfaceComponentView {
    using Rows = std::vector<ComponentUserComponentsLocalDB>;
    using ActiveAlert = InterfaceComponentsView::ActiveAlert;

    std::int64_t id_location_passed = 0;
    std::optional<std::string> locale;

    explicit InterfaceComponentView(std::int64_t id_location_passed);

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<Rows> componentUserComponentsLocalDB{this, {}};
        platform::view::State<int> userComponentsForSelectedLocationLoaded{this, 0};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkDeleteLocation};
        std::shared_ptr<ChangeQueue> changes = std::make_shared<ChangeQueue>();
        std::shared_ptr<UserSettings> settings;
        // The page's own weak handle, for the replies that come later (taken at every render).
        platform::view::WeakState<State> self;
        platform::view::DismissAction dismiss;
    };
    using Weak = platform::view::WeakState<State>;

    platform::view::View body(State& state, platform::view::Context& context) const;

    // The items editor's title: the row's name in `locale`, English for any other code or none.
    static std::string componentName(const std::optional<std::string>& locale,
                                     const ComponentUserComponentsLocalDB& row);

    void loadComponents(State& state, const Weak& weak) const;
    static void componentsLoaded(State& state, std::optional<std::int64_t> status, const Rows& rows);
    void deleteComponent(State& state, const Weak& weak, const platform::view::IndexSet& offsets) const;
    void componentDeleted(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                          std::int64_t response) const;
    static void componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                              const Rows& rows);
    void moveComponent(State& state, const Weak& weak, const platform::view::IndexSet& source,
                       int destination) const;
    void componentMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                        std::int64_t response) const;
};
