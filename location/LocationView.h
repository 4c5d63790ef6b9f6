#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "location/LocationManager.h"
#include "location/LocationViewModel.h"
#include "location/SearchedPlace.h"
#include "platform/view/Views.h"
#include "state/LayoutSettings.h"
#include "state/UserSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/ResultsSearchLocationResponse.h"
#include "weather/WeatherViewModel.h"

// The places tab: in one list, the device position, the saved places and, while the user types
// in the search field, the hits of the place search. Every place row shows the place's condition
// and temperature once the weather of all rows (one request) has come. From here the user deletes
// places, reorders the saved ones, adds a place from the search and opens a place on the weather
// tab (a row whose place has no cards is greyed and answers with an alert).
//
// Deletes and moves show at once and then go to the backend; the reply reloads the saved list,
// or shows the failure alert, and raises the weather tab's refresh signal. A delete or move that
// gets no answer shows the failure alert and reloads the lists.
//
// A row without coordinates is not asked for and shows no weather. The device row waits for the
// device's position when the backend has none for it, and gets its weather with the first fix
// that is named.
// Needs `UserSettings` in its environment.
struct LocationView {
    using Rows = std::vector<LocationUserComponentsViewLocalDB>;
    using Hit = ResultsSearchLocationResponse;

    platform::view::Binding<int> selectedTab;

    enum class ActiveAlert {
        checkInsertLocation2,
        checkInsertLocation0,
        checkDeleteLocation0,
        checkInsertLocation3
    };

    // The rows' weather request: one [latitude, longitude] pair for each row that has both, and
    // where each row's weather lies among them (none for a row left out of the request).
    struct RowWeather {
        std::vector<WeatherService::Place> places;
        std::optional<std::size_t> device;
        std::vector<std::optional<std::size_t>> saved;  // in list order
        bool operator==(const RowWeather&) const = default;
    };

    struct State : platform::view::ViewState {
        platform::view::State<std::shared_ptr<LayoutSettings>> layout{this,
                                                                      std::make_shared<LayoutSettings>()};
        platform::view::StateObject<LocationManager> locationManager{this};
        platform::view::StateObject<LocationViewModel> locationVM{this};
        // Held, not observed: new row weather reaches the screen through `weatherLoaded`.
        platform::view::State<std::shared_ptr<WeatherViewModel>> weatherVM{
            this, std::make_shared<WeatherViewModel>()};
        platform::view::StateObject<UserUnitsViewModel> userUnitsViewModel{this};
        platform::view::State<Rows> locationCurrent{this, {}};
        platform::view::State<Rows> location{this, {}};
        platform::view::State<std::string> searchFor{this, ""};
        platform::view::State<std::vector<Hit>> searchLocation{this, {}};
        platform::view::State<bool> isSearching{this, false};
        platform::view::State<bool> showAlert{this, false};
        platform::view::State<ActiveAlert> activeAlert{this, ActiveAlert::checkInsertLocation2};
        platform::view::State<bool> activeCurrentLocation{this, true};
        platform::view::State<bool> weatherLoaded{this, false};
        // The request whose reply the weather arrays hold: where each row reads its weather.
        platform::view::State<RowWeather> rowWeather{this, {}};
        platform::view::State<std::int64_t> unit{this, UnitOption::celsius};
        // The last request left the device row out for want of a position: the next fix asks again.
        bool deviceAwaitsPosition = false;

        // What the actions write outside the screen, taken at every render.
        std::shared_ptr<UserSettings> settings;
        std::optional<platform::view::Binding<int>> selectedTab;

        explicit State(const LocationView&) {}
    };

    // A weak handle on the screen's state for replies and actions that come later: empty once
    // the screen is gone.
    using Weak = platform::view::WeakState<State>;

    platform::view::View body(State& state, platform::view::Context& context) const;

    // --- Composition ---
    static platform::view::View sections(State& state);
    static platform::view::View currentLocationList(State& state);
    static platform::view::View savedLocationsList(State& state);
    static platform::view::View savedLocationRow(State& state, int index);
    static platform::view::View searchResultsList(State& state);
    static platform::view::View searchResultRow(State& state, const Hit& hit);

    // Which sections show: the device position, the saved places, the search hits.
    struct Sections {
        bool current = false, saved = false, searched = false;
        bool operator==(const Sections&) const = default;
    };
    static Sections sectionsShown(const std::string& searchFor, bool activeCurrentLocation,
                                  std::size_t savedCount);

    // --- Loading ---
    static void onAppear(State& state);
    static void applyTemperatureUnit(State& state, const UnitRows& rows);
    static void applyLoadedLocations(State& state, std::optional<std::int64_t> status, const Rows& current,
                                     const Rows& saved);
    static void loadRowsWeather(State& state);
    static void rowWeatherArrived(State& state, bool status, const RowWeather& request);
    // A fix of the device was named: the rows' weather again when the device row had to wait.
    static void devicePositionArrived(State& state);

    // The temperature option the rows show (`chosenUnitOption`); nothing, which leaves the unit
    // as it was, for no rows or a load that names no temperature unit.
    static std::optional<std::int64_t> unitFor(const UnitRows& rows);
    // The rows' weather request: the device row first (when exactly one is listed), then the saved
    // places in list order. The device row takes the coordinates the backend keeps for it, else
    // `devicePosition` (the device's last named fix); a row without both numbers is left out.
    static RowWeather rowWeatherRequest(const Rows& current, const Rows& saved,
                                        const WeatherService::Place& devicePosition);

    // --- Search, delete, move and alerts ---
    static void searchLocation(State& state, const std::string& text);
    static void showSearchHits(State& state, const std::string& query, const std::vector<Hit>& hits);
    static void deleteCurrentLocationRows(State& state, const platform::view::IndexSet& offsets);
    static void deleteLocationRows(State& state, const platform::view::IndexSet& offsets);
    static void handleDeleteReply(State& state, std::int64_t status);
    static void moveLocationRows(State& state, const platform::view::IndexSet& source, int destination);
    static void handleMoveReply(State& state, std::int64_t status);
    static void handleNoAnswer(State& state);
    static void reloadAfterChange(State& state, std::optional<std::int64_t> status, const Rows& current,
                                  const Rows& saved);
    static platform::view::Alert alert(ActiveAlert activeAlert, std::function<void()> dismiss);
    static void dismissAlert(State& state);
    static void raiseAlert(State& state, ActiveAlert kind);

    // The 1-based positions a move sends: the first moved row's before and after the move.
    static std::pair<std::int64_t, std::int64_t> moveOrders(const platform::view::IndexSet& source,
                                                            int destination);

    // --- Rows and adding a place ---
    static void openSavedLocation(State& state, int index);
    static void openCurrentLocation(State& state);
    static void showNoComponentsAlert(State& state);
    static void addSearchedLocation(State& state, const Hit& hit);
    static void handleInsertReply(State& state, std::int64_t status);
    static void reloadAfterInsert(State& state, std::optional<std::int64_t> status, const Rows& current,
                                  const Rows& saved);

    // What adding a hit sends.
    using InsertArguments = SearchedPlace::InsertArguments;
    static InsertArguments insertArguments(const Hit& hit) { return SearchedPlace::insertArguments(hit); }

    // The texts of a row's weather at its position in the weather arrays; nothing outside them.
    static std::optional<std::string> conditionText(const WeatherViewModel& weather, std::size_t position);
    static std::optional<std::string> temperatureText(std::int64_t unit, const std::string& celsius);
    // Whether a place's row is active (it has at least one card).
    static bool isActive(const LocationUserComponentsViewLocalDB& row);
};
