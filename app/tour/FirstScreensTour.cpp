#include "app/tour/FirstScreensTour.h"

#include "account/LoginEmailView.h"
#include "account/LoginView.h"
#include "account/SignUpView.h"
#include "app/AppWindowContent.h"
#include "app/IntroView.h"
#include "app/MainView.h"
#include "app/tour/AccountTour.h"
#include "app/tour/CustomizationsTour.h"
#include "app/tour/ForecastCardsTour.h"
#include "app/tour/InstrumentsTour.h"
#include "app/tour/MapsAndPickerTour.h"
#include "app/tour/PlacesTour.h"
#include "app/tour/SettingsTour.h"
#include "app/tour/Tour.h"
#include "app/tour/TourStopped.h"
#include "app/tour/WeatherTabTour.h"
#include "platform/host/WindowTraits.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/TextInput.h"
#include "platform/view/testing/Scene.h"

using platform::view::localizedText;
using platform::view::testing::Scene;

namespace {

// The four onboarding pages, each after a swipe, then into the sign-in screen.
void tourOnboarding(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("onboarding-1");
    const auto* first = tour.node("the first screen", [&]() -> const platform::view::Node* {
        if (const auto* intro = scene.find<IntroView>()) return intro;
        if (const auto* login = scene.find<LoginView>()) return login;
        return scene.find<MainView>();
    });
    if (!platform::view::showsComponent<IntroView>(*first))
        throw TourStopped("onboarding-1",
                          "the app opened past the onboarding: the tour needs a new user's home");
    tour.animations();
    tour.shoot();
    for (int page = 2; page <= 4; ++page) {
        tour.towards("onboarding-" + std::to_string(page));
        tour.swipePage(true);
        tour.until("the page after the swipe", [&] {
            return scene.find<IntroView>() && *scene.state<IntroView>().pageIndex == page - 1;
        });
        tour.animations();
        tour.shoot();
    }
    tour.towards("sign-in");
    tour.tapIdentifier("intro_enter");
    tour.component<LoginView>();
    tour.animations();
    tour.shoot();
}

// From the sign-in screen: the e-mail sheet, its alert for empty fields, and the registration page
// with a password that meets some of the rules; then back to the sign-in screen and in without an
// account.
void tourSignInForms(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("sign-in-email");
    tour.tapIdentifier("login_access_email");
    tour.component<LoginEmailView>();
    tour.animations();
    tour.shoot();
    tour.towards("sign-in-email-alert");
    tour.tapIdentifier("email_login");
    tour.text(localizedText("OK"));
    tour.animations();
    tour.shoot();
    tour.tapText(localizedText("OK"));
    tour.until("the alert gone", [&] { return !scene.findText(localizedText("OK")); });
    tour.towards("sign-up");
    tour.tapIdentifier("email_sign_up2");
    tour.component<SignUpView>();
    tour.animations();
    tour.tapIdentifier("sign_up_password");
    scene.type("Stratovane");
    platform::view::dismissKeyboard();
    tour.animations();
    tour.shoot();
    tour.back();
    tour.gone<SignUpView>();
    tour.tapIdentifier("login_email_close");
    tour.gone<LoginEmailView>();
    tour.animations();
    tour.towards("weather");
    tour.tapIdentifier("login_access_later");
    tour.component<MainView>();
}

}  // namespace

FirstScreens writeFirstScreens(StratovaneApp& app, const std::filesystem::path& folder,
                               platform::view::Size size, platform::view::ColorScheme scheme,
                               double screenLimit) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Scene scene(windowContent(app), size);
    scene.setEnvironment([scheme](platform::view::EnvironmentValues& e) { e.colorScheme = scheme; });
    platform::host::reportWindowTraits(scene.graph(), size);
    Tour tour(scene, folder, screenLimit);
    FirstScreens result;
    try {
        tourOnboarding(tour);
        tourSignInForms(tour);
        tourWeatherTab(tour);
        tourForecastCards(tour);
        tourInstruments(tour);
        tourPlaces(tour);
        tourSettings(tour);
        tourAccount(app, size, scheme, tour);
        tourCustomizations(tour);
        tourMapsAndPicker(tour);
    } catch (const TourStopped& stop) {
        result.stopped = stop.what();
    }
    result.written = tour.written();
    return result;
}
