#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "customizations/ChangeQueue.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/UserSettings.h"
#include "storage/ComponentsUserComponentsLocalDB.h"

// The items of one component on one place, in their dashboard order: the user deletes and reorders
// them. Each change shows at once, then goes to the backend (one request at a time, in the order
// made); a confirmation reloads the list, a refusal shows an alert and keeps the change on screen,
// and every answer raises `updateDashboardFromInterface`, which the customisation hub passes on.
// A confirmed delete that leaves no item, or whose reload says the place has no layout (2), closes
// the page. Rows open nothing. The place components editor pushes it and gives it its title.
// Needs `UserSettings` in its environment.
struct InterfaceComponentsView {
    using Rows = std::vector<ComponentsUserComponentsLocalDB>;
    enum class ActiveAlert { checkDeleteLocation, checkOrderLocation };

    std::int64_t id_location_passed = 0;
    std::int64_t id_component_passed = 0;
    // The device language when the page value was made.
    std::optional<std::string> locale;

    InterfaceComponentsView(std::int64_t id_location_passed, std::int64_t id_component_passed);

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<UserComponentsViewModel> userComponentsVM{this};
        platform::view::State<Rows> componentsUserComponentsLocalDB{this, {}};
        platform::view::State<int> userComponentsForSelectedComponentLoaded{this, 0};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkDeleteLocation};
        std::shared_ptr<ChangeQueue> changes = std::make_shared<ChangeQueue>();
        // Taken at every render: the signals, and how the page closes itself.
        std::shared_ptr<UserSettings> settings;
        // The page's own weak handle, for the replies that come later (taken at every render).
        platform::view::WeakState<State> self;
        platform::view::DismissAction dismiss;
    };
    using Weak = platform::view::WeakState<State>;

    platform::view::View body(State& state, platform::view::Context& context) const;

    void loadComponents(State& state, const Weak& weak) const;
    static void componentsLoaded(State& state, std::optional<std::int64_t> status, const Rows& items);
    void deleteComponents(State& state, const Weak& weak, const platform::view::IndexSet& offsets) const;
    void componentsDeleted(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                           std::int64_t response) const;
    static void componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                              const Rows& items);
    void moveComponents(State& state, const Weak& weak, const platform::view::IndexSet& source,
                        int destination) const;
    void componentsMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                         std::int64_t response) const;

    // The alert of both component editors: a refused delete or reorder, one OK button.
    static platform::view::Alert alert(ActiveAlert activeAlert, std::function<void()> dismiss);
    // The list of both component editors: one section under "interface_component_type" while
    // loaded, nothing otherwise; the Edit button; the text size kept within xSmall to xxxLarge.
    static platform::view::View editorFrame(bool loaded, platform::view::View rows);
};

// The language the component editors pick names with: the app's, as the component picker's
// (the desktop's or `--lang`).
std::optional<std::string> editorLocale();
