// The places tab's search, delete, move and alerts.
#include <algorithm>

#include "location/LocationView.h"
#include "state/LocalizedString.h"

using namespace platform::view;

void LocationView::searchLocation(State& state, const std::string& text) {
    const Weak weak(state);
    state.locationVM->searchLocation(text, [weak, text](const std::vector<Hit>& hits) {
        if (auto* s = weak.get()) showSearchHits(*s, text, hits);
    });
}

void LocationView::showSearchHits(State& state, const std::string& query, const std::vector<Hit>& hits) {
    // A reply to a text the user has typed past would show the hits of another search.
    if (query != *state.searchFor) return;
    state.searchLocation = hits;
    state.isSearching = true;
}

namespace {

// Removes the rows at `offsets` from `list` and returns their ids (0 for a row without one), read
// before anything was removed.
std::vector<std::int64_t> removeRows(platform::view::State<LocationView::Rows>& list,
                                     const IndexSet& offsets) {
    std::vector<std::int64_t> ids;
    IndexSet sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    for (int i : sorted)
        if (i >= 0 && i < static_cast<int>(list->size()))
            ids.push_back((*list)[std::size_t(i)].id.value_or(0));
    list.modify([&](LocationView::Rows& rows) { removeElements(rows, sorted); });
    return ids;
}

void deleteRows(LocationView::State& state, platform::view::State<LocationView::Rows>& list,
                const IndexSet& offsets) {
    const LocationView::Weak weak(state);
    for (std::int64_t id : removeRows(list, offsets))
        state.locationVM->deleteLocation(
            id,
            [weak](std::int64_t status) {
                if (auto* s = weak.get()) LocationView::handleDeleteReply(*s, status);
            },
            [weak] {
                if (auto* s = weak.get()) LocationView::handleNoAnswer(*s);
            });
    state.weatherLoaded = false;
    LocationView::loadRowsWeather(state);
}

}  // namespace

void LocationView::deleteCurrentLocationRows(State& state, const IndexSet& offsets) {
    deleteRows(state, state.locationCurrent, offsets);
}

void LocationView::deleteLocationRows(State& state, const IndexSet& offsets) {
    deleteRows(state, state.location, offsets);
}

namespace {

// What a delete or a move reply does to the screen: 1 reloads the saved list, 0 shows the alert.
void applyChangeReply(LocationView::State& state, std::int64_t status) {
    const LocationView::Weak weak(state);
    if (status == 1)
        state.locationVM->getLocationComponentsNum([weak](std::optional<std::int64_t> s,
                                                          const LocationView::Rows& current,
                                                          const LocationView::Rows& saved) {
            if (auto* st = weak.get()) LocationView::reloadAfterChange(*st, s, current, saved);
        });
    else if (status == 0)
        LocationView::raiseAlert(state, LocationView::ActiveAlert::checkDeleteLocation0);
}

}  // namespace

void LocationView::handleDeleteReply(State& state, std::int64_t status) {
    applyChangeReply(state, status);
    if (state.settings) state.settings->updateDashboardAfterLocationDelete = true;
}

std::pair<std::int64_t, std::int64_t> LocationView::moveOrders(const IndexSet& source, int destination) {
    const int s = source.empty() ? 0 : *std::min_element(source.begin(), source.end());
    const std::int64_t from = s + 1;
    const std::int64_t to = from < destination + 1 ? destination : destination + 1;
    return {from, to};
}

void LocationView::moveLocationRows(State& state, const IndexSet& source, int destination) {
    if (source.empty()) return;
    const auto [from, to] = moveOrders(source, destination);
    state.location.modify([&](Rows& rows) { moveElements(rows, source, destination); });
    const Weak weak(state);
    state.locationVM->orderLocation(
        from, to,
        [weak](std::int64_t status) {
            if (auto* s = weak.get()) handleMoveReply(*s, status);
        },
        [weak] {
            if (auto* s = weak.get()) handleNoAnswer(*s);
        });
    state.weatherLoaded = false;
    loadRowsWeather(state);
}

void LocationView::handleMoveReply(State& state, std::int64_t status) {
    applyChangeReply(state, status);
    if (state.settings) state.settings->updateDashboard = true;
}

void LocationView::handleNoAnswer(State& state) {
    raiseAlert(state, ActiveAlert::checkDeleteLocation0);
    // The change shown may not have been made: both lists come back as the backend has them.
    const Weak weak(state);
    state.locationVM->getLocationComponentsNum(
        [weak](std::optional<std::int64_t> status, const Rows& current, const Rows& saved) {
            if (status != 1) return;
            if (auto* s = weak.get()) {
                s->locationCurrent = current;
                s->location = saved;
                s->weatherLoaded = false;
                loadRowsWeather(*s);
            }
        });
}

void LocationView::reloadAfterChange(State& state, std::optional<std::int64_t> status, const Rows&,
                                     const Rows& saved) {
    if (status == 1) state.location = saved;
}

void LocationView::raiseAlert(State& state, ActiveAlert kind) {
    state.activeAlert = kind;
    state.showAlert = true;
}

Alert LocationView::alert(ActiveAlert activeAlert, std::function<void()> dismiss) {
    const char* title = "add_components_alert_2_title";
    const char* message = "add_components_alert_2_title_descr";
    switch (activeAlert) {
        case ActiveAlert::checkInsertLocation2:
            break;
        case ActiveAlert::checkInsertLocation0:
        case ActiveAlert::checkDeleteLocation0:
            title = "add_components_alert_0_title";
            message = "add_components_alert_0_title_descr";
            break;
        case ActiveAlert::checkInsertLocation3:
            title = "add_components_alert_3_title";
            message = "add_components_alert_3_title_descr";
            break;
    }
    return Alert{Text(localizedString(title, "AddComponentsView")),
                 Text(localizedString(message, "AddComponentsView")),
                 {AlertButton::default_(Text(localizedString("OK", "")), std::move(dismiss))}};
}

void LocationView::dismissAlert(State& state) {
    state.showAlert = false;
}
