// The weather tab's loading chain: layout, rows, shared store, then the weather of every page.
#include "dashboard/WeatherScreen.h"

#include <utility>

#include "dashboard/LayoutReply.h"

WeatherScreen::WeatherScreen(std::shared_ptr<Store> store, std::shared_ptr<UserSettings> settings)
    : store(std::move(store)), settings(std::move(settings)) {}

WeatherScreen::~WeatherScreen() = default;

std::int64_t WeatherScreen::pageStatus() const {
    return store && store->laterLogin.get() ? ScreenStatus::pagesWithoutAccount : ScreenStatus::pages;
}

void WeatherScreen::reloadComponents() {
    newRun();
    userComponentsVM->fetchUserComponents(whileCurrent(&WeatherScreen::componentsLoaded));
}

void WeatherScreen::componentsLoaded(std::optional<std::int64_t> status,
                                     const std::vector<LocationLocalUserComponentsLocalDB>& devicePlaces,
                                     const std::vector<LocationUserComponentsLocalDB>& savedPlaces) {
    switch (status.value_or(LayoutReply::unknown)) {
        case LayoutReply::layout:
            localLocation = devicePlaces;
            location = savedPlaces;
            totalLocation = static_cast<std::int64_t>(devicePlaces.size() + savedPlaces.size());
            // The read is synchronous: the rows are read, the store written and the forecast
            // requested before it returns.
            userComponentsVM->loadUserComponents(
                [this](const std::vector<UserComponentsLocalDB>& rows) { componentsRead(rows); });
            applyPendingPlaceSelection();
            break;
        case LayoutReply::noLayout:
            totalLocation = 0;
            userComponentsLoaded = pageStatus();
            shareDevicePositionOnlyWithWidget();
            break;
        case LayoutReply::refused:
            userComponentsLoaded = ScreenStatus::serverError;
            break;
        case LayoutReply::updateRequired:
            userComponentsLoaded = ScreenStatus::updateRequired;
            showingAlert = true;
            break;
        case LayoutReply::noInternet:
            userComponentsLoaded = ScreenStatus::noInternet;
            break;
        case LayoutReply::maintenance:
            userComponentsLoaded = ScreenStatus::maintenance;
            break;
        default:
            break;
    }
}

void WeatherScreen::componentsRead(const std::vector<UserComponentsLocalDB>& rows) {
    userComponentsLoaded = pageStatus();
    // New pages may hold a place chosen before they came, or hold it elsewhere.
    turnToChosenPlace();
    shareLocationWithWidget(rows);
    WeatherLoad load = weatherRequest(rows);
    devicePageWithoutPosition_ =
        localLocation->size() == 1 && !load.slotOfPage.empty() && !load.slotOfPage.front();
    loadWeather(std::move(load));
}

std::pair<std::string, std::string> WeatherScreen::deviceCoordinates() const {
    DevicePosition position = devicePosition();
    if (!position.currentLat.empty() && !position.currentLon.empty())
        return {position.currentLat, position.currentLon};
    // The position source has no geocoded position yet: the last one the app kept.
    Store stored;
    if (!stored.currentLat.get().empty() && !stored.currentLon.get().empty())
        return {stored.currentLat.get(), stored.currentLon.get()};
    return {};
}

WeatherLoad WeatherScreen::weatherRequest(const std::vector<UserComponentsLocalDB>& rows) const {
    WeatherLoad load;
    const bool devicePage = localLocation->size() == 1;
    for (std::size_t page = 0; page < rows.size(); ++page) {
        WeatherViewModel::Place place{rows[page].location_latitude, rows[page].location_longitude};
        if (page == 0 && devicePage) {
            auto [lat, lon] = deviceCoordinates();
            if (lat.empty()) {
                load.slotOfPage.push_back(std::nullopt);
                continue;
            }
            place = {lat, lon};
        }
        load.slotOfPage.push_back(load.places.size());
        load.places.push_back(std::move(place));
    }
    return load;
}

void WeatherScreen::loadWeather(WeatherLoad load) {
    load_ = std::move(load);
    weatherVM->getForecastArr(load_.places, weatherSettings->weather_forecast_days.get(),
                              whileCurrent(&WeatherScreen::forecastLoaded));
}

void WeatherScreen::forecastLoaded(bool result) {
    if (!result) return;
    isWeatherLoaded = true;
    // The model's fields hold this run's reply: its completion runs in the turn after them.
    load_.takeForecast(weatherVM->forecastRecords());
    placeWeather = load_.pages();
    weatherVM->getAstro(weatherVM->location_utc_offset_arr(), load_.places,
                        whileCurrent(&WeatherScreen::astroLoaded));
}

void WeatherScreen::astroLoaded(bool result) {
    // Without the sun and moon events the chain goes on: their cards stay not loaded for this run.
    load_.takeEvents(result ? weatherVM->eventRecords() : std::vector<PlaceWeather::Events>{});
    placeWeather = load_.pages();
    weatherVM->getWeatherApiCurrentBulk(load_.places, whileCurrent(&WeatherScreen::airQualityLoaded));
}

void WeatherScreen::airQualityLoaded(bool result) {
    if (result) {
        load_.takeAirQuality(weatherVM->airQualityRecords());
        placeWeather = load_.pages();
    }
    allWeatherDataLoaded = result ? kAllLoaded : kLoadedWithoutAirQuality;
}

void WeatherScreen::applyPendingPlaceSelection() {
    if (!settings) return;
    const std::int64_t id = settings->selectLocationId.get();
    if (id == -1) {
        settings->selectLocationId = 0;
        chosenPlace_.reset();
        selected_location = 0;
        return;
    }
    if (id < 1) return;
    select_location = id;
    settings->selectLocationId = 0;
    choosePlace(id);
}

void WeatherScreen::choosePlace(std::int64_t id_location) {
    chosenPlace_ = id_location;
    turnToChosenPlace();
}

void WeatherScreen::pageTurned(std::int64_t page) {
    chosenPlace_.reset();
    selected_location = page;
}

std::optional<std::int64_t> WeatherScreen::placeOfPage(std::size_t page) const {
    const auto& pages = userComponentsVM->userComponentsLocalDB.get();
    if (page >= pages.size()) return std::nullopt;
    return pages[page].id_location;
}

void WeatherScreen::turnToChosenPlace() {
    // Only the pages on show count: while the tab loads, the rows may be those of an earlier
    // layout, in which the place sits elsewhere or not at all.
    const std::int64_t status = userComponentsLoaded.get();
    if (!chosenPlace_ || (status != ScreenStatus::pages && status != ScreenStatus::pagesWithoutAccount))
        return;
    // The device-position page, the first, is known by its entry; the others by their places.
    const auto& device = localLocation.get();
    if (!device.empty() && device.front().id_location == *chosenPlace_) {
        selected_location = 0;
        return;
    }
    const auto& pages = userComponentsVM->userComponentsLocalDB.get();
    // Every match counts; the last one stands. Without one the page stays.
    for (std::size_t i = device.empty() ? 0 : 1; i < pages.size(); ++i)
        if (pages[i].id_location == *chosenPlace_) selected_location = static_cast<std::int64_t>(i);
}
