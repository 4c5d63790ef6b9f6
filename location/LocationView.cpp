#include "location/LocationView.h"

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "state/LocalizedString.h"

using namespace platform::view;
using platform::core::Console;
using platform::core::NotificationCenter;

namespace {

View header(const char* key) {
    return Text(localizedString(key, "AddComponentsView")).font(Font::headline()).bold();
}

std::shared_ptr<platform::observe::Publisher<platform::core::Notification>> notification(
    std::string_view name) {
    return {std::shared_ptr<void>(), &NotificationCenter::defaultCenter().publisher(name)};
}

}  // namespace

View LocationView::body(State& state, Context& context) const {
    state.settings = context.environmentObject<UserSettings>();
    state.selectedTab = selectedTab;

    const Weak weak = context.weak(state);
    return List({sections(state)})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())})
        .searchable(state.searchFor.binding(), state.isSearching.binding(), true,
                    "add_components_search_location")
        .onChange(*state.searchFor,
                  [weak](const std::string& text) {
                      if (auto* s = weak.get()) searchLocation(*s, text);
                  })
        .onAppear([weak] {
            if (auto* s = weak.get()) onAppear(*s);
        })
        // The position service publishes a fix's latitude before its longitude, each before it
        // keeps it: the whole fix is there in the next turn.
        .onReceive(state.locationManager.get(), &LocationManager::currentLat,
                   [weak](const std::string&) {
                       platform::core::mainAsync([weak] {
                           if (auto* s = weak.get()) devicePositionArrived(*s);
                       });
                   })
        .onReceive(notification(NotificationCenter::willResignActive),
                   [](const platform::core::Notification&) { Console::print("Moving to the background!"); })
        .onReceive(
            notification(NotificationCenter::willEnterForeground),
            [](const platform::core::Notification&) { Console::print("Moving back to the foreground!"); })
        .alert(state.showAlert.binding(), [activeAlert = *state.activeAlert, weak] {
            return alert(activeAlert, [weak] {
                if (auto* s = weak.get()) dismissAlert(*s);
            });
        });
}

LocationView::Sections LocationView::sectionsShown(const std::string& searchFor, bool activeCurrentLocation,
                                                   std::size_t savedCount) {
    Sections shown;
    shown.current = searchFor.empty() && activeCurrentLocation;
    shown.saved = searchFor.empty() && savedCount >= 1;
    shown.searched = !searchFor.empty();
    return shown;
}

View LocationView::sections(State& state) {
    const Sections shown =
        sectionsShown(*state.searchFor, *state.activeCurrentLocation, state.location->size());
    return Group({
        If(shown.current, Section(header("add_components_current_location"), currentLocationList(state))),
        If(shown.saved, Section(header("add_components_favorites"), savedLocationsList(state))),
        If(shown.searched, Section(header("add_components_searched"), searchResultsList(state))),
    });
}

void LocationView::onAppear(State& state) {
    state.weatherLoaded = false;
    state.layout = std::make_shared<LayoutSettings>();
    const Weak weak(state);
    state.userUnitsViewModel->loadTemperatureUnit([weak](const UnitRows& rows) {
        if (auto* s = weak.get()) applyTemperatureUnit(*s, rows);
    });
    state.locationVM->getLocationComponentsNum(
        [weak](std::optional<std::int64_t> status, const Rows& current, const Rows& saved) {
            if (auto* s = weak.get()) applyLoadedLocations(*s, status, current, saved);
        });
    if (const auto& status = *state.locationManager->authorizationStatus) {
        namespace a = platform::sensors::authorization;
        if (*status == a::authorizedAlways || *status == a::authorizedWhenInUse)
            state.activeCurrentLocation = true;
        if (*status == a::notDetermined || *status == a::restricted || *status == a::denied)
            state.activeCurrentLocation = false;
    }
}

std::optional<std::int64_t> LocationView::unitFor(const UnitRows& rows) {
    if (rows.empty()) return std::nullopt;
    return chosenUnitOption(UnitCategory::temperature, rows);
}

void LocationView::applyTemperatureUnit(State& state, const UnitRows& rows) {
    if (auto unit = unitFor(rows)) state.unit = *unit;
}

void LocationView::applyLoadedLocations(State& state, std::optional<std::int64_t> status, const Rows& current,
                                        const Rows& saved) {
    if (status == 1) {
        state.locationCurrent = current;
        state.location = saved;
        loadRowsWeather(state);
    } else if (status == 0) {
        state.locationCurrent = Rows{};
        state.location = Rows{};
    }
}

namespace {

bool hasCoordinates(const WeatherService::Place& place) {
    return place.size() == 2 && !place[0].empty() && !place[1].empty();
}

WeatherService::Place coordinates(const LocationUserComponentsViewLocalDB& row) {
    return {row.latitude.value_or(""), row.longitude.value_or("")};
}

}  // namespace

LocationView::RowWeather LocationView::rowWeatherRequest(const Rows& current, const Rows& saved,
                                                         const WeatherService::Place& devicePosition) {
    RowWeather request;
    auto add = [&request](const WeatherService::Place& place) -> std::optional<std::size_t> {
        if (!hasCoordinates(place)) return std::nullopt;
        request.places.push_back(place);
        return request.places.size() - 1;
    };
    if (current.size() == 1) {
        const WeatherService::Place kept = coordinates(current[0]);
        request.device = add(hasCoordinates(kept) ? kept : devicePosition);
    }
    for (const auto& row : saved) request.saved.push_back(add(coordinates(row)));
    return request;
}

void LocationView::loadRowsWeather(State& state) {
    const LocationManager& device = *state.locationManager;
    RowWeather request =
        rowWeatherRequest(*state.locationCurrent, *state.location, {*device.currentLat, *device.currentLon});
    state.deviceAwaitsPosition = state.locationCurrent->size() == 1 && !request.device;
    if (request.places.empty()) return;
    const Weak weak(state);
    const std::vector<WeatherService::Place> places = request.places;
    state.weatherVM.get()->getCurrentArr(places, [weak, request = std::move(request)](bool ok) {
        if (auto* s = weak.get()) rowWeatherArrived(*s, ok, request);
    });
}

void LocationView::rowWeatherArrived(State& state, bool status, const RowWeather& request) {
    if (!status) return;
    state.rowWeather = request;
    state.weatherLoaded = true;
}

void LocationView::devicePositionArrived(State& state) {
    const LocationManager& device = *state.locationManager;
    if (!state.deviceAwaitsPosition || device.currentLat->empty() || device.currentLon->empty()) return;
    // The new reply moves the saved places' weather along: no row reads it before it is whole.
    state.weatherLoaded = false;
    loadRowsWeather(state);
}
