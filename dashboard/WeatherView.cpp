// The weather tab's body: the status part, the activity part and the handlers of its lifecycle.
#include "dashboard/WeatherView.h"

#include "dashboard/WeatherMessageView.h"
#include "dashboard/WeatherUpdateView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/sensors/Altimeter.h"
#include "platform/system/ReviewRequest.h"

using namespace platform::view;
using platform::core::NotificationCenter;

namespace {

// A page of the status part: a stack under an inline bar that is shown.
View statusPage(View content) {
    return content.navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
        .navigationBarHidden(false);
}

// The app's models from the environment, the first time the screen needs them.
void adoptModels(WeatherScreen& screen, const std::shared_ptr<Store>& store,
                 const std::shared_ptr<UserSettings>& settings) {
    if (!screen.store) screen.store = store;
    if (!screen.settings) screen.settings = settings;
}

}  // namespace

View WeatherView::statusPart(State& state, Context& context) const {
    WeatherScreen& screen = *state.screen;
    const std::int64_t status = screen.userComponentsLoaded.get();
    switch (status) {
        case ScreenStatus::pages:
        case ScreenStatus::pagesWithoutAccount:
            return statusPage(VStack(alignment::center, 0, {placePager(state, status)}))
                .toolbar(toolbar(state, status));
        case ScreenStatus::updateRequired:
            return statusPage(
                VStack({WeatherUpdateView{bind(state.screen.get(), &WeatherScreen::showingAlert),
                                          context.environmentObject<Store>()}}));
        case ScreenStatus::serverError:
        case ScreenStatus::noInternet:
        case ScreenStatus::maintenance:
        case ScreenStatus::locationDenied:
        case ScreenStatus::locationNotDetermined:
            return statusPage(VStack({WeatherMessageView::forStatus(status)}));
        default:
            return EmptyView();
    }
}

WeatherView::State::State(const WeatherView&) {
    std::weak_ptr<LocationManager> position = locationManager.get();
    screen->devicePosition = [position] {
        WeatherScreen::DevicePosition now;
        if (auto manager = position.lock()) {
            now.authorizationStatus = manager->authorizationStatus.get();
            now.currentLat = manager->currentLat.get();
            now.currentLon = manager->currentLon.get();
            now.currentCity = manager->currentCity.get();
        }
        return now;
    };
    screen->motionAuthorization = [] { return platform::sensors::Altimeter::authorizationStatus(); };
    screen->requestReview = [] { platform::system::ReviewRequest::requestReview(); };
}

View WeatherView::body(State& state, Context& context) const {
    auto store = context.environmentObject<Store>();
    auto settings = context.environmentObject<UserSettings>();
    WeatherScreen& screen = *state.screen;
    context.observe(screen.userComponentsVM);

    std::shared_ptr<WeatherScreen> model = state.screen.get();
    // The indicator spins only while no content is up: under the pages it would say "loading"
    // forever. Its part stays, with the handlers on it.
    const std::int64_t status = screen.userComponentsLoaded.get();
    const bool loading = status == ScreenStatus::loading || status > ScreenStatus::pages ||
                         status < ScreenStatus::pagesWithoutAccount;
    View indicator = loading ? ProgressView() : EmptyView();
    View activity = VStack({indicator})
                        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
                        .onAppear([model, store, settings] {
                            adoptModels(*model, store, settings);
                            model->checkMotionPermission();
                        })
                        .onDisappear([model] { model->disappeared(); })
                        .accessibilityIdentifier("weather_activity");
    if (settings) {
        activity = activity
                       // Each signal's current value comes as the subscription starts, before
                       // the tab's first appearance: the screen takes the app's models first.
                       .onReceive(settings, &UserSettings::moveToDashboard,
                                  [model, store, settings](const bool& value) {
                                      adoptModels(*model, store, settings);
                                      model->onMoveToDashboard(value);
                                  })
                       .onReceive(settings, &UserSettings::updateDashboard,
                                  [model, store, settings](const bool& value) {
                                      adoptModels(*model, store, settings);
                                      model->onUpdateDashboard(value);
                                  })
                       .onReceive(settings, &UserSettings::updateDashboardAfterLocationDelete,
                                  [model, store, settings](const bool& value) {
                                      adoptModels(*model, store, settings);
                                      model->onUpdateDashboardAfterLocationDelete(value);
                                  });
    }
    activity =
        activity
            .onReceive(NotificationCenter::defaultCenter().publisher(NotificationCenter::willResignActive),
                       [model](const platform::core::Notification&) { model->onResignActive(); })
            .onReceive(NotificationCenter::defaultCenter().publisher(NotificationCenter::willEnterForeground),
                       [model](const platform::core::Notification&) { model->onEnterForeground(); })
            .onReceive(state.locationManager.get(), &LocationManager::authorizationStatus,
                       [model](const std::optional<LocationManager::AuthorizationStatus>& value) {
                           model->authorizationPublished(value);
                       })
            .onReceive(state.locationManager.get(), &LocationManager::currentLat,
                       [model](const std::string& latitude) { model->devicePositionPublished(latitude); });
    return VStack(alignment::center, 0, {statusPart(state, context), activity})
        .frame({.maxWidth = infinity, .maxHeight = infinity});
}
