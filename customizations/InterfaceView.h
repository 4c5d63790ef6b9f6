#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "customizations/ChangeQueue.h"
#include "location/LocationManager.h"
#include "location/LocationViewModel.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/UserSettings.h"
#include "storage/LocationUserComponentsViewLocalDB.h"

// The saved-places editor: the device-position entry (its section shows only for exactly one)
// and the saved places in dashboard order. The user deletes entries of either section, reorders
// the saved places and opens a place's components editor; a place without components is grey and
// answers with an alert. Changes show at once and go to the backend one at a time, in the order
// made; a confirmation reloads the saved places, a refusal alerts and keeps the change, and every
// answer raises `updateDashboardFromInterface`. When the backend says the user has no places the
// page asks the hub to close it (`moveToInterfaceView`). Needs `UserSettings` in its environment.
struct InterfaceView {
    using Rows = std::vector<LocationUserComponentsViewLocalDB>;
    enum class ActiveAlert { checkDeleteLocation, checkOrderLocation, noLocation, checkInsertLocation3 };

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<LocationManager> locationManager{this};
        platform::view::StateObject<LocationViewModel> locationVM{this};
        platform::view::State<Rows> locationCurrent{this, {}};
        platform::view::State<Rows> location{this, {}};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkDeleteLocation};
        std::shared_ptr<ChangeQueue> changes = std::make_shared<ChangeQueue>();
        std::shared_ptr<UserSettings> settings;
        // The page's own weak handle, for the replies that come later (taken at every render).
        platform::view::WeakState<State> self;
    };
    using Weak = platform::view::WeakState<State>;

    platform::view::View body(State& state, platform::view::Context& context) const;

    static platform::view::View placeRow(State& state, const LocationUserComponentsViewLocalDB& entry,
                                         const std::string& caption);

    static void onAppearFetch(State& state, const Weak& weak);
    static void handleLocationsReply(State& state, std::optional<std::int64_t> status, const Rows& current,
                                     const Rows& saved);
    // `list` is the section's own list: the device-position entries or the saved places.
    static void deleteLocation(State& state, const Weak& weak, platform::view::State<Rows> State::*list,
                               const platform::view::IndexSet& offsets);
    static void handleDeleteReply(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                  std::int64_t response);
    static void handleReloadAfterDelete(State& state, std::optional<std::int64_t> status, const Rows& saved);
    static void moveLocation(State& state, const Weak& weak, const platform::view::IndexSet& source,
                             int destination);
    static void handleOrderReply(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                 std::int64_t response);
    static void handleReloadAfterMove(State& state, std::optional<std::int64_t> status, const Rows& saved);
    static platform::view::Alert alert(State& state);
    static void raiseAlert(State& state, ActiveAlert kind);
};
