#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/UserComponentsViewModel.h"
#include "dashboard/ComponentsView.h"
#include "dashboard/ScreenStatus.h"
#include "dashboard/WeatherLoad.h"
#include "platform/core/MainQueue.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/sensors/LocationService.h"
#include "platform/sensors/MotionAccess.h"
#include "state/LayoutSettings.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "units/UserUnitsViewModel.h"
#include "weather/WeatherSettings.h"
#include "weather/WeatherViewModel.h"

// The state and the work of the weather tab (`WeatherView` draws it): the layout of the user's
// places, the loading chain that brings one weather record per page for all places at once, the
// rules for when it loads again, and the hand-off of the places to the widget through the
// shared store. One instance lives as long as the screen; everything runs on the main thread.
//
// Screen status (`userComponentsLoaded`): the values of `ScreenStatus`.
//
// A load is one run: the layout from the backend, the rows from the local table, the shared store,
// then for every page at once the forecast, the sun and moon events and the air quality. Each run
// has a generation and its own `WeatherLoad`, which takes each reply of the run into its records;
// a completion of a run that a newer run or a reset superseded changes nothing, so no place's
// weather lands on another's page.
class WeatherScreen : public platform::observe::ObservableObject,
                      public std::enable_shared_from_this<WeatherScreen> {
    template <typename T>
    using Published = platform::observe::Published<T>;

  public:
    // What the screen reads of the device position source.
    struct DevicePosition {
        // The platform's values (`platform::sensors::authorization`).
        std::optional<int> authorizationStatus;
        std::string currentLat, currentLon, currentCity;
    };
    // `store` and `settings` are the app's shared models (may be null in tests of parts that do
    // not need them).
    WeatherScreen(std::shared_ptr<Store> store, std::shared_ptr<UserSettings> settings);
    ~WeatherScreen() override;

    // --- Models. ---
    std::shared_ptr<Store> store;
    std::shared_ptr<UserSettings> settings;
    std::shared_ptr<LayoutSettings> layout = std::make_shared<LayoutSettings>();
    std::shared_ptr<UserUnitsViewModel> userUnitsViewModel = std::make_shared<UserUnitsViewModel>();
    std::shared_ptr<WeatherSettings> weatherSettings = std::make_shared<WeatherSettings>();
    std::shared_ptr<UserComponentsViewModel> userComponentsVM = std::make_shared<UserComponentsViewModel>();
    std::shared_ptr<WeatherViewModel> weatherVM = std::make_shared<WeatherViewModel>();
    // The device position as the screen's position source has it now.
    std::function<DevicePosition()> devicePosition = [] { return DevicePosition{}; };
    // The motion authorisation (`platform::sensors::motion_authorization`).
    std::function<int()> motionAuthorization = [] {
        return platform::sensors::motion_authorization::authorized;
    };
    // Asks the platform for its rating prompt.
    std::function<void()> requestReview = [] {};

    // --- State. ---
    const double current_observations_height = 340;
    const double forecast_hourly_height = 190;
    const double forecast_daily_height = 220;
    const double instruments_height = 320;
    const double sensors_height = 180;
    Published<bool> isWeatherLoaded{this, false};
    Published<std::vector<LocationLocalUserComponentsLocalDB>> localLocation{this};
    Published<std::vector<LocationUserComponentsLocalDB>> location{this};
    Published<std::int64_t> userComponentsLoaded{this, 0};
    // `kAllLoaded` once the run's air quality came, `kLoadedWithoutAirQuality` when that step failed.
    Published<std::int64_t> allWeatherDataLoaded{this, 0};
    static constexpr std::int64_t kAllLoaded = 1;
    static constexpr std::int64_t kLoadedWithoutAirQuality = 2;
    Published<std::int64_t> selected_location{this, 0};  // the page shown
    // Not a slip for `selected_location`: the place id the `selectLocationId` signal last asked for.
    Published<std::int64_t> select_location{this, 0};
    Published<std::int64_t> totalLocation{this, 1};
    Published<bool> showingAlert{this, true};
    // The weather of each page, from the load under way (an empty record for a page without any).
    Published<std::vector<PlaceWeather>> placeWeather{this};

    // --- The loading chain. ---
    void reloadComponents();
    void componentsLoaded(std::optional<std::int64_t> status,
                          const std::vector<LocationLocalUserComponentsLocalDB>& devicePlaces,
                          const std::vector<LocationUserComponentsLocalDB>& savedPlaces);
    void componentsRead(const std::vector<UserComponentsLocalDB>& rows);
    // The weather steps of the run under way: each takes its reply into the run's load and hands
    // the pages' records to the screen.
    void loadWeather(WeatherLoad load);
    void forecastLoaded(bool result);
    void astroLoaded(bool result);
    void airQualityLoaded(bool result);
    // Takes the place the `selectLocationId` signal names (-1 the first page) to `choosePlace`.
    void applyPendingPlaceSelection();
    // The pager is to show the place `id_location`: its page among the pages shown now, and again
    // among the pages of every later load, until the user turns the pager; while no page shown
    // holds the place (pages of an earlier layout, or none yet) the choice waits for them.
    void choosePlace(std::int64_t id_location);
    // The user turned the pager to `page`: a choice made before no longer holds.
    void pageTurned(std::int64_t page);
    // The place of page `page` of the pages shown, none beyond them.
    std::optional<std::int64_t> placeOfPage(std::size_t page) const;
    // The coordinate list of `rows`, page 0 with the device position's texts when the layout has
    // one device-position entry: those of the position source, else the last stored device
    // coordinates; with neither, page 0 is left out.
    WeatherLoad weatherRequest(const std::vector<UserComponentsLocalDB>& rows) const;
    // The device position's coordinates as the requests and the shared store use them; empty when
    // neither the position source nor the stored state knows them.
    std::pair<std::string, std::string> deviceCoordinates() const;

    // --- The shared store of the extensions. ---
    void shareLocationWithWidget(const std::vector<UserComponentsLocalDB>& rows);
    void shareDevicePositionOnlyWithWidget();

    // --- Refresh rules. ---
    // Each time the tab is shown (`checkMotionPermission`) and when it goes (`disappeared`).
    void checkMotionPermission();
    void disappeared();
    void reloadOnAppear();
    void reviewPromptDates();
    void checkTwilightDeepLink();
    void resetLoadState();
    void onMoveToDashboard(bool value);
    void onUpdateDashboard(bool value);
    void onUpdateDashboardAfterLocationDelete(bool value);
    void onEnterForeground();
    void onResignActive();
    // Every value the position source publishes for its authorisation, the current one first;
    // a value that differs from the last runs `onAuthorizationChange` with it.
    void authorizationPublished(std::optional<int> status);
    // The position source published the device's latitude: when the last load had to leave the
    // device page out for want of a position and the tab is on screen, the tab loads again.
    void devicePositionPublished(const std::string& latitude);
    void onAuthorizationChange(std::optional<int> status);
    bool isShown() const { return shown_; }
    bool hasMotionTimer() const { return motionTimer_ != nullptr; }

    // --- Cells. ---
    // The card of one placed component of page `page`, filled from the page's values in the loading
    // state; `status` is the pager's branch (1, or -7 for a user without an account).
    ComponentsView cardRecord(const UserComponentsComponentsLocalDB& row, std::size_t page,
                              std::int64_t status) const;
    // The status of the pages: `pagesWithoutAccount` for a user without an account, else `pages`.
    std::int64_t pageStatus() const;
    // The page the pager shows: `selected_location` kept within the pages.
    std::int64_t shownPage() const;
    // Whether the run's load has ended with weather on every page: a load that went out before
    // the device's position was known leaves the device page without any.
    bool everyPageHasItsWeather() const;

    // The time as the refresh rules keep it: "yyyy-MM-dd HH:mm" in UTC.
    static std::string minuteText(platform::core::Date date);
    static std::optional<platform::core::Date> minuteDate(const std::string& text);

  private:
    // Bumps the generation: every completion of earlier runs is ignored from now on.
    std::uint64_t newRun() { return ++generation_; }
    bool current(std::uint64_t run) const { return run == generation_; }
    // A completion of the run under way: it runs `step` only while the screen lives and no newer
    // run or reset has superseded the run.
    template <typename... Args>
    std::function<void(Args...)> whileCurrent(void (WeatherScreen::*step)(Args...)) {
        return [weak = weak(), run = generation_, step](Args... args) {
            auto self = weak.lock();
            if (self && self->current(run)) ((*self).*step)(args...);
        };
    }
    // Puts the screen back to loading; when the tab is on screen the load starts at once.
    void resetAndReloadIfShown();
    // Whether location use is authorised, so that the load may start: true for an authorised
    // status; a status that is not given shows its permission screen (-6 not determined, -5
    // restricted or denied) and gives false, as do none and any other value.
    bool locationAuthorized(std::optional<int> status);
    void scheduleReloadOnAppear();
    std::weak_ptr<WeatherScreen> weak() { return weak_from_this(); }
    // Turns the pager to the chosen place when the pages shown hold it.
    void turnToChosenPlace();

    std::uint64_t generation_ = 0;
    // The place chosen last, by its id, while the pager is to follow it.
    std::optional<std::int64_t> chosenPlace_;
    // The weather of the run under way, once its layout is in.
    WeatherLoad load_;
    bool shown_ = false;
    bool reloadScheduled_ = false;
    bool devicePageWithoutPosition_ = false;
    std::optional<std::optional<int>> observedAuthorization_;
    std::unique_ptr<platform::core::Timer> motionTimer_;
};
