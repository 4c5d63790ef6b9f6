// The component picker's set-up, loads, search, additions and their replies.
#include <algorithm>

#include "editing/AddComponentsView.h"
#include "editing/ComponentView.h"
#include "location/SearchedPlace.h"
#include "platform/core/Console.h"

using namespace platform::view;
using platform::core::Console;

bool AddComponentsView::isLargeText(bool fontSystemTextSize, float fontSliderValue, DynamicTypeSize size) {
    if (fontSystemTextSize) return size > DynamicTypeSize::large;
    return fontSliderValue > 3;
}

std::optional<bool> AddComponentsView::currentLocationAllowed(
    const std::optional<platform::sensors::AuthorizationStatus>& status) {
    namespace a = platform::sensors::authorization;
    if (!status) return std::nullopt;
    if (*status == a::notDetermined || *status == a::restricted || *status == a::denied) return false;
    if (*status == a::authorizedAlways || *status == a::authorizedWhenInUse) return true;
    return std::nullopt;
}

void AddComponentsView::onAppearSetup(State& state) {
    state.layout = std::make_shared<LayoutSettings>();
    const LayoutSettings& layout = **state.layout;
    if (isLargeText(*layout.fontSystemTextSize, *layout.fontSliderValue, state.dynamicTypeSize)) {
        state.height = 200;
        state.columns = std::vector<GridItem>{GridItem::adaptive(150), GridItem::adaptive(150)};
    } else {
        state.height = 150;
    }
    if (auto allowed = currentLocationAllowed(*state.locationManager->authorizationStatus))
        state.activeCurrentLocation = *allowed;
    loadLocations(state);
    const Weak weak(state);
    state.componentsVM->getComponents([weak](std::optional<std::int64_t> status,
                                             const std::vector<ComponentLocalDB>& kinds,
                                             const std::vector<ComponentsLocalDB>& cards) {
        if (status != 1) return;
        if (auto* s = weak.get()) {
            s->component = kinds;
            s->components = cards;
            s->componentsLoaded = 1;
        }
    });
}

void AddComponentsView::loadLocations(State& state) {
    const Weak weak(state);
    state.locationVM->getLocation([weak](std::optional<std::int64_t> status,
                                         const std::vector<LocationLocalDB>& current,
                                         const std::vector<LocationLocalDB>& saved) {
        if (status != 1) return;
        if (auto* s = weak.get()) {
            s->localLocation = current;
            s->location = saved;
            collectUserComponentIds(*s);
        }
    });
}

namespace {

void gather(const UserComponentsLocalDB& page, std::vector<std::int64_t>& ids) {
    for (const auto& group : page.component)
        for (const auto& card : group.components) ids.push_back(card.id_components);
}

}  // namespace

std::vector<std::vector<std::int64_t>> AddComponentsView::userComponentIds(
    const std::vector<LocationLocalDB>& localLocation, const std::vector<LocationLocalDB>& location,
    const std::vector<UserComponentsLocalDB>& pages) {
    std::vector<std::vector<std::int64_t>> ids(location.size() + 1);
    std::size_t j = 0;
    if (!localLocation.empty() && !pages.empty()) {
        gather(pages[0], ids[0]);
        j = 1;
    }
    // A saved place without a page of its own gets nothing and leaves the cursor on the page.
    for (std::size_t k = 1; k <= location.size(); ++k) {
        const auto& id = location[k - 1].id;
        if (j < pages.size() && id && *id == pages[j].id_location) {
            gather(pages[j], ids[k]);
            ++j;
        }
    }
    return ids;
}

void AddComponentsView::collectUserComponentIds(State& state) {
    state.userComponents =
        userComponentIds(*state.localLocation, *state.location, state.userComponentsLocalDB);
}

void AddComponentsView::searchLocations(State& state, const std::string& text) {
    const Weak weak(state);
    state.locationVM->searchLocation(text, [weak, text](const std::vector<Hit>& hits) {
        if (auto* s = weak.get()) showSearchHits(*s, text, hits);
    });
}

void AddComponentsView::showSearchHits(State& state, const std::string& query, const std::vector<Hit>& hits) {
    // A reply to a text the field no longer holds (a late one, or the empty text sent after a
    // save) would bring back a search the user has left.
    if (query != *state.searchFor) return;
    state.searchLocation = hits;
    state.isSearching = true;
}

void AddComponentsView::addSearchedLocation(State& state, const Hit& hit) {
    const SearchedPlace::InsertArguments a = SearchedPlace::insertArguments(hit);
    const Weak weak(state);
    state.locationVM->insertLocation(a.name, a.region, a.country, a.timezone_id, a.utc_offset, a.lat, a.lon,
                                     [weak](std::int64_t code) {
                                         if (auto* s = weak.get()) handleInsertLocationReply(*s, code);
                                     });
}

void AddComponentsView::answer(State& state, std::int64_t code, ActiveAlert onTwo,
                               const std::function<void()>& onOne) {
    if (code == 1)
        onOne();
    else if (code == 2)
        raiseAlert(state, onTwo);
    else if (code == 0)
        raiseAlert(state, ActiveAlert::checkInsertLocation0);
}

void AddComponentsView::handleInsertLocationReply(State& state, std::int64_t code) {
    answer(state, code, ActiveAlert::checkInsertLocation2, [&state] {
        state.searchFor = std::string();
        state.searchLocation = std::vector<Hit>{};
        dismissKeyboard();
        loadLocations(state);
        state.isSearching = false;
    });
}

void AddComponentsView::essentialChanged(State& state, bool isEssential) {
    if (isEssential) return;
    state.selected_components = std::vector<std::int64_t>{};
    state.canAdd = false;
    Console::print(ComponentView::listText(*state.selected_components));
}

void AddComponentsView::placeChanged(State& state, std::int64_t selected_location) {
    Console::print(std::to_string(selected_location));
    state.selected_components = std::vector<std::int64_t>{};
    state.canAdd = false;
    state.isEssential = false;
    Console::print(ComponentView::listText(*state.selected_components));
}

void AddComponentsView::addSelectedComponents(State& state) {
    Console::print("Refresh");
    if (*state.isEssential)
        state.selected_components.modify(
            [](std::vector<std::int64_t>& ids) { std::reverse(ids.begin(), ids.end()); });
    if (!*state.canAdd) return;
    const Weak weak(state);
    const std::int64_t place = *state.selected_location;
    if (place != 0) {
        if (place < 1 || static_cast<std::size_t>(place) > state.location->size()) return;
        // The place pressed for is the one reported, whatever the list holds when the reply comes.
        const std::int64_t id = (*state.location)[std::size_t(place - 1)].id.value_or(0);
        state.componentsVM->insertLocationComponents(id, *state.selected_components,
                                                     [weak, id](std::int64_t code) {
                                                         if (auto* s = weak.get())
                                                             handleInsertResult(*s, code, id);
                                                     });
        return;
    }
    // Without coordinates the backend could not place the device position's cards.
    if (state.lat.empty() || state.lon.empty()) {
        raiseAlert(state, ActiveAlert::checkInsertLocation0);
        return;
    }
    const std::int64_t id = state.localLocation->empty() ? 0 : state.localLocation->front().id.value_or(0);
    state.componentsVM->insertUserComponents(*state.selected_components, state.city, state.lat, state.lon,
                                             [weak, id](std::int64_t code) {
                                                 if (auto* s = weak.get()) handleInsertResult(*s, code, id);
                                             });
}

void AddComponentsView::handleInsertResult(State& state, std::int64_t code, std::int64_t id_location) {
    answer(state, code, ActiveAlert::checkInsertLocation1, [&state, id_location] {
        if (!state.settings) return;
        state.settings->selectLocationId = id_location;
        state.settings->moveToDashboard = true;
    });
}
