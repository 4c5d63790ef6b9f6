#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ComponentsViewModel.h"
#include "location/LocationManager.h"
#include "location/LocationViewModel.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/UserSettings.h"
#include "storage/ComponentLocalDB.h"
#include "storage/ComponentsLocalDB.h"
#include "storage/LocationLocalDB.h"
#include "storage/UserComponentsLocalDB.h"
#include "weather/ResultsSearchLocationResponse.h"

// The component picker: the user chooses catalogue components for the device position (place 0)
// or a saved place (place k is `location[k - 1]`) and adds them to that place's dashboard. On the
// way the user can switch the place, and search for a place by name and save it.
//
// While the search text is empty the list shows the place chooser and the catalogue grid; while
// it is not, the hits of the search. Each coming on screen re-reads the text-size preference and
// the location permission and loads the places and the catalogue; tiles of kinds the chosen place
// already shows are disabled. A successful addition sets `selectLocationId` and raises
// `moveToDashboard` of `UserSettings`; a refusal shows an alert. Needs `UserSettings` in its
// environment.
struct AddComponentsView {
    std::int64_t selected_location = 0;                        // the place it opens on
    std::vector<UserComponentsLocalDB> userComponentsLocalDB;  // the dashboard's layout when opened
    std::string lat, lon, city;                                // the device position

    using Hit = ResultsSearchLocationResponse;
    enum class ActiveAlert { checkInsertLocation0, checkInsertLocation1, checkInsertLocation2 };

    struct State : platform::view::ViewState {
        // Held, not observed: a change made on another screen shows at the next appearance.
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<LocationManager> locationManager{this};
        platform::view::StateObject<ComponentsViewModel> componentsVM{this};
        platform::view::State<std::vector<platform::view::GridItem>> columns{
            this,
            {platform::view::GridItem::adaptive(100), platform::view::GridItem::adaptive(100),
             platform::view::GridItem::adaptive(100)}};
        platform::view::State<double> height{this, 150};
        platform::view::State<int> componentsLoaded{this, 0};
        platform::view::State<std::vector<ComponentLocalDB>> component{this, {}};
        platform::view::State<std::vector<ComponentsLocalDB>> components{this, {}};
        platform::view::State<bool> canAdd{this, false};
        platform::view::State<bool> isEssential{this, false};
        platform::view::State<bool> isSearching{this, false};
        platform::view::State<std::vector<std::vector<std::int64_t>>> userComponents{this, {}};
        platform::view::State<std::int64_t> selected_location;
        platform::view::State<std::vector<std::int64_t>> selected_components{this, {}};
        platform::view::StateObject<LocationViewModel> locationVM{this};
        platform::view::State<std::vector<LocationLocalDB>> localLocation{this, {}};
        platform::view::State<std::vector<LocationLocalDB>> location{this, {}};
        platform::view::State<std::string> searchFor{this, ""};
        platform::view::State<std::vector<Hit>> searchLocation{this, {}};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkInsertLocation2};
        platform::view::State<bool> activeCurrentLocation{this, true};

        // Taken at every render: the inputs and what the actions write outside the screen.
        std::vector<UserComponentsLocalDB> userComponentsLocalDB;
        std::string lat, lon, city;
        platform::view::DynamicTypeSize dynamicTypeSize = platform::view::DynamicTypeSize::large;
        std::shared_ptr<UserSettings> settings;

        explicit State(const AddComponentsView& view) : selected_location(this, view.selected_location) {}
    };

    // A weak handle on the screen's state for replies and actions that come later: empty once
    // the screen is gone.
    using Weak = platform::view::WeakState<State>;

    platform::view::View body(State& state, platform::view::Context& context) const;

    // --- The list ---
    static platform::view::View placeChooserSection(State& state);
    static platform::view::View placeChooser(State& state);
    static platform::view::View placeChooserLabel(const State& state);
    static platform::view::View catalogueSection(State& state);
    static platform::view::View essentialsToggle(State& state);
    static platform::view::View catalogueGrid(State& state);
    static platform::view::View searchedSection(State& state);
    static platform::view::View addButton(State& state);
    static platform::view::Alert alert(ActiveAlert activeAlert, std::function<void()> dismiss);

    // The closed chooser's face.
    enum class LabelVariant { device, savedPlace, placeholder };
    static LabelVariant labelVariant(std::size_t locationCount, std::int64_t selected_location,
                                     bool activeCurrentLocation);
    // A place, category or component name as the chooser shows it: its first 25 characters.
    static std::string shortName(const std::string& name);
    // The catalogue rows of one category, in catalogue order: an absent id matches only an absent one.
    static std::vector<ComponentsLocalDB> componentsOf(const ComponentLocalDB& category,
                                                       const std::vector<ComponentsLocalDB>& components);
    // Whether the tile of kind `id` is disabled for the place `selected_location`.
    static bool isDisabled(const std::vector<std::vector<std::int64_t>>& userComponents,
                           std::int64_t selected_location, std::int64_t id);

    // --- Actions ---
    static void onAppearSetup(State& state);
    // Whether the text counts as large: the platform's size beyond large, or the app's own step
    // beyond 3.
    static bool isLargeText(bool fontSystemTextSize, float fontSliderValue,
                            platform::view::DynamicTypeSize size);
    // What the location permission makes of `activeCurrentLocation`; nothing leaves it as it was.
    static std::optional<bool> currentLocationAllowed(
        const std::optional<platform::sensors::AuthorizationStatus>& status);
    static void loadLocations(State& state);
    static void collectUserComponentIds(State& state);
    // Per place, the kinds its dashboard page shows: the walk over the pages in dashboard order.
    static std::vector<std::vector<std::int64_t>> userComponentIds(
        const std::vector<LocationLocalDB>& localLocation, const std::vector<LocationLocalDB>& location,
        const std::vector<UserComponentsLocalDB>& pages);
    static void searchLocations(State& state, const std::string& text);
    static void showSearchHits(State& state, const std::string& query, const std::vector<Hit>& hits);
    static void addSearchedLocation(State& state, const Hit& hit);
    static void handleInsertLocationReply(State& state, std::int64_t code);
    static void essentialChanged(State& state, bool isEssential);
    static void placeChanged(State& state, std::int64_t selected_location);
    static void addSelectedComponents(State& state);
    // The reply to an addition; `id_location` is the place reported on success.
    static void handleInsertResult(State& state, std::int64_t code, std::int64_t id_location);
    static void raiseAlert(State& state, ActiveAlert kind);
    // A reply code: 1 runs `onOne`, 2 raises `onTwo`, 0 the failure alert, any other nothing.
    static void answer(State& state, std::int64_t code, ActiveAlert onTwo,
                       const std::function<void()>& onOne);
};
