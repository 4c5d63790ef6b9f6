#include "app/FirstScreensTour.h"

#include <glib.h>

#include <chrono>
#include <thread>

#include "account/AccountView.h"
#include "account/LoginView.h"
#include "account/ResetPasswordView.h"
#include "customizations/CustomizationsView.h"
#include "customizations/InterfaceComponentView.h"
#include "customizations/InterfaceView.h"
#include "app/AppWindowContent.h"
#include "app/ForecastCardsTour.h"
#include "app/InstrumentsTour.h"
#include "app/MainView.h"
#include "app/MapsAndPickerTour.h"
#include "app/WeatherTabTour.h"
#include "location/LocationView.h"
#include "platform/core/Console.h"
#include "platform/host/WindowTraits.h"
#include "platform/system/MailComposer.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/TextInput.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsView.h"

using platform::view::testing::Scene;

namespace {

// Runs the main queue, frames included, until `done` holds or time runs out;
// replies from the network arrive meanwhile, and so does what the GLib main
// context delivers (the reverse geocoder's replies).
bool settle(Scene& scene, const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        scene.advance(0.05);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The places tab: the device position with its weather, a search with its hits, the list after
// adding the first hit, and edit mode.
void tourPlaces(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    auto places = [&]() -> LocationView::State* {
        const auto* node = scene.find<LocationView>();
        return node ? &scene.state<LocationView>(node) : nullptr;
    };
    settle(scene, [&] {
        auto* state = places();
        return state && *state->weatherLoaded && !state->locationManager->currentCity->empty();
    }, 10);
    shoot("places");
    const auto* field = scene.findText(platform::view::localizedText("add_components_search_location"));
    if (!field || !places()) return;
    scene.tap(field);
    scene.type("Be");
    settle(scene, [&] { return !places()->searchLocation->empty(); }, 10);
    shoot("places-search");
    const auto* hit = scene.findIdentifier("location_search_hit");
    if (!hit) return;
    const std::size_t before = places()->location->size();
    scene.tap(hit);
    settle(scene, [&] { return places()->location->size() > before && !*places()->isSearching; }, 10);
    settle(scene, [] { return false; }, 0.5);
    shoot("places-added");
    if (const auto* edit = scene.findText(platform::view::localizedText("Edit"))) {
        scene.tap(edit);
        scene.advance(1.0);
        shoot("places-edit");
        if (const auto* done = scene.findText(platform::view::localizedText("Done"))) scene.tap(done);
        scene.advance(0.5);
    }
}

// A mail program for the tour: there or not, and taking every mail without opening anything.
class TourMailHandler : public platform::system::MailHandler {
  public:
    explicit TourMailHandler(bool present) : present_(present) {}
    bool available() const override { return present_; }
    std::optional<std::string> open(const std::string&) override { return std::nullopt; }

  private:
    bool present_;
};

// Each page the settings tab reaches, then back to the tab.
void writeSettingsPages(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    auto visit = [&](const char* row, const std::string& name, const std::vector<std::pair<const char*, std::string>>& inner) {
        const auto* node = scene.findIdentifier(row);
        if (!node) return;
        scene.tap(node);
        scene.advance(1.0);
        shoot(name);
        for (const auto& [id, innerName] : inner) {
            const auto* link = scene.findIdentifier(id);
            if (!link) continue;
            scene.tap(link);
            scene.advance(1.0);
            shoot(innerName);
            scene.goBack();
            scene.advance(0.5);
        }
        scene.goBack();
        scene.advance(0.5);
    };
    visit("settings_account", "settings-account", {});
    visit("settings_source", "settings-source", {{"source_weatherstack", "settings-source-weatherstack"}});
    visit("settings_widget", "settings-widgets",
          {{"widget_home_screen_current_observations", "settings-widgets-home-current"},
           {"widget_home_screen_forecast", "settings-widgets-home-forecast"},
           {"widget_lock_screen_current_observations", "settings-widgets-lock-current"},
           {"widget_lock_screen_forecast", "settings-widgets-lock-forecast"},
           {"widget_help_iphone", "settings-widgets-help-iphone"}});
    // The support page as on a desktop without a mail program, then its bug-report sheet with a
    // stand-in program that takes every mail, whatever this desktop has.
    platform::system::MailHandler::install(std::make_shared<TourMailHandler>(false));
    visit("settings_support", "settings-support", {});
    platform::system::MailHandler::install(std::make_shared<TourMailHandler>(true));
    if (const auto* support = scene.findIdentifier("settings_support")) {
        scene.tap(support);
        scene.advance(1.0);
        if (const auto* bugReport = scene.findIdentifier("support_bug_report")) {
            scene.tap(bugReport);
            scene.advance(1.0);
            shoot("settings-support-bug-report");
            if (const auto* cancel = scene.findIdentifier("mail_cancel")) scene.tap(cancel);
            scene.advance(1.0);
        }
        scene.goBack();
        scene.advance(0.5);
    }
    platform::system::MailHandler::install(nullptr);
    visit("settings_updates", "settings-updates", {});
    visit("settings_about", "settings-about", {{"about_terms", "settings-about-terms"}});
}

// From the weather tab's bar: the customisation hub, the saved-places editor at rest and in edit
// mode, and the components editor of the device position; then back to the weather tab.
void tourCustomizations(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    auto tapIdentifier = [&scene](const char* identifier) {
        const auto* node = scene.findIdentifier(identifier);
        if (node) scene.tap(node);
        scene.advance(1.0);
        return node != nullptr;
    };
    auto editMode = [&](const std::string& name) {
        const auto* edit = scene.findText(platform::view::localizedText("Edit"));
        if (!edit) return;
        scene.tap(edit);
        scene.advance(1.0);
        shoot(name);
        if (const auto* done = scene.findText(platform::view::localizedText("Done"))) scene.tap(done);
        scene.advance(0.5);
    };
    settle(scene, [&] { return scene.findIdentifier("weather_customizations") != nullptr; }, 10);
    if (!tapIdentifier("weather_customizations")) return;
    shoot("customizations");
    int pushed = 1;
    if (tapIdentifier("customizations_interface")) {
        ++pushed;
        settle(scene, [&] {
            const auto* node = scene.find<InterfaceView>();
            if (!node) return false;
            auto& page = scene.state<InterfaceView>(node);
            return !page.locationCurrent->empty() && !page.locationManager->currentCity->empty();
        }, 10);
        shoot("customizations-places");
        editMode("customizations-places-edit");
        if (tapIdentifier("interface_place")) {
            ++pushed;
            settle(scene, [&] {
                const auto* node = scene.find<InterfaceComponentView>();
                return node && *scene.state<InterfaceComponentView>(node).userComponentsForSelectedLocationLoaded == 1;
            }, 10);
            shoot("customizations-components");
            editMode("customizations-components-edit");
        }
    }
    for (; pushed > 0; --pushed) {
        scene.goBack();
        scene.advance(0.5);
    }
}

// The account page on its own, with the signed-in user's profile as the backend has it, its first
// deletion confirmation and its edit page.
void tourAccount(StratovaneApp& app, platform::view::Size size, platform::view::ColorScheme scheme,
                 const std::function<void(Scene&, const std::string&)>& shoot) {
    using namespace platform::view;
    View page = View(AccountView{})
                    .navigationBarHidden(false)
                    .navigationTitle(localizedString("settings_account", "SettingsView"))
                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    Scene scene(View(NavigationView(page))
                    .environmentObject(app.store)
                    .environmentObject(app.settings)
                    .environmentObject(app.networkMonitor()),
                size);
    scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
    settle(scene, [&] { return scene.find<AccountView>() && AccountView::profileShown(scene.state<AccountView>()); }, 10);
    shoot(scene, "account");
    if (const auto* remove = scene.findIdentifier("account_delete")) {
        scene.tap(remove);
        scene.advance(0.5);
        shoot(scene, "account-delete");
        if (const auto* cancel = scene.findText(localizedText("Cancel"))) scene.tap(cancel);
        scene.advance(0.5);
    }
    if (const auto* edit = scene.findIdentifier("settings_edit_edit")) {
        scene.tap(edit);
        scene.advance(1.0);
        platform::view::dismissKeyboard();
        scene.advance(0.5);
        shoot(scene, "account-edit");
    }
}

// Password recovery on its own: at rest, its alert for a malformed address, then the button busy
// with a well-formed one.
void tourPasswordRecovery(platform::view::Size size, platform::view::ColorScheme scheme,
                          const std::function<void(Scene&, const std::string&)>& shoot) {
    using namespace platform::view;
    View page = View(ResetPasswordView{})
                    .navigationBarHidden(false)
                    .navigationTitle(localizedString("reset_password_title", "LoginView"))
                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::large);
    Scene scene(View(NavigationView(page)), size);
    scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
    scene.advance(1.0);
    shoot(scene, "reset-password");
    const auto* reset = scene.findIdentifier("reset_password_reset");
    if (!reset) return;
    scene.type("ann@");
    scene.tap(reset);
    scene.advance(0.5);
    shoot(scene, "reset-password-check");
    if (const auto* ok = scene.findText(localizedText("OK"))) scene.tap(ok);
    scene.advance(0.5);
    scene.type("example.com");
    dismissKeyboard();
    if ((reset = scene.findIdentifier("reset_password_reset"))) {
        scene.tap(reset);
        shoot(scene, "reset-password-busy");
        settle(scene, [&] { return scene.findText(localizedText("OK")) != nullptr; }, 10);
    }
}

// From the sign-in screen: the e-mail sheet, its alert for empty fields, and the registration page
// with a password that meets some of the rules; then back to the sign-in screen.
void walkSignInForms(Scene& scene, const std::function<void(const std::string&)>& shoot) {
    auto tap = [&scene](const char* identifier) {
        const auto* node = scene.findIdentifier(identifier);
        if (node) scene.tap(node);
        scene.advance(1.0);
        return node != nullptr;
    };
    if (!tap("login_access_email")) return;
    shoot("sign-in-email");
    if (!tap("email_login")) return;
    shoot("sign-in-email-alert");
    if (const auto* ok = scene.findText(platform::view::localizedText("OK"))) scene.tap(ok);
    scene.advance(1.0);
    if (tap("email_sign_up2") && tap("sign_up_password")) {
        scene.type("Stratovane");
        platform::view::dismissKeyboard();
        scene.advance(1.0);
        shoot("sign-up");
        scene.goBack();
        scene.advance(1.0);
    }
    tap("login_email_close");
}

}  // namespace

std::vector<std::filesystem::path> writeFirstScreens(StratovaneApp& app, const std::filesystem::path& folder,
                                                     platform::view::Size size, platform::view::ColorScheme scheme) {
    std::vector<std::filesystem::path> written;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Scene scene(windowContent(app), size);
    scene.setEnvironment([scheme](platform::view::EnvironmentValues& e) { e.colorScheme = scheme; });
    platform::host::reportWindowTraits(scene.graph(), size);
    scene.advance(1.0);
    auto shoot = [&](const std::string& name) {
        auto file = folder / (std::to_string(written.size() + 1) + "-" + name + ".png");
        if (scene.writePNG(file)) written.push_back(file);
    };

    if (!scene.find<MainView>() && !scene.find<LoginView>()) {
        shoot("onboarding-1");
        for (int page = 2; page <= 4; ++page) {
            scene.swipePage(true);
            scene.advance(1.0);
            shoot("onboarding-" + std::to_string(page));
        }
        if (const auto* enter = scene.findIdentifier("intro_enter")) scene.tap(enter);
        scene.advance(1.0);
    }
    if (scene.find<LoginView>()) {
        shoot("sign-in");
        walkSignInForms(scene, shoot);
        if (const auto* later = scene.findIdentifier("login_access_later")) scene.tap(later);
        if (!settle(scene, [&] { return scene.find<MainView>() != nullptr; }, 10)) {
            platform::core::Console::print("first screens: the sign-in without an account got no answer");
            return written;
        }
    }
    settle(scene, [] { return false; }, 1.5);  // the what's-new sheet and the weather reply
    shoot("weather");
    if (const auto* continueButton = scene.findIdentifier("whats_new_primary_action")) {
        scene.tap(continueButton);
        scene.advance(1.0);
        shoot("weather-after-whats-new");
    }
    tourWeatherTab(scene, shoot);
    tourForecastCards(scene, shoot);
    tourInstruments(scene, shoot, [&](const std::function<bool()>& done, double seconds) {
        return settle(scene, done, seconds);
    });
    if (scene.selectTab(1)) {
        scene.advance(1.0);
        tourPlaces(scene, shoot);
    }
    if (!scene.selectTab(3)) return written;
    scene.advance(1.0);
    shoot("settings");

    // The units page, once its labels have come, and the temperature page it pushes.
    const auto* units = scene.findIdentifier("settings_units");
    if (!units) return written;
    scene.tap(units);
    if (!settle(scene, [&] { return scene.find<UnitsView>() && *scene.state<UnitsView>().active; }, 10))
        platform::core::Console::print("first screens: the units page got no answer");
    shoot("units");
    const auto* temperature = scene.findIdentifier("units_temperature");
    if (!temperature) return written;
    scene.tap(temperature);
    auto marked = [&] { return scene.find<UnitChoicePage>() && *scene.state<UnitChoicePage>().active; };
    if (!settle(scene, marked, 10))
        platform::core::Console::print("first screens: the temperature page got no answer");
    shoot("units-temperature");
    scene.goBack();
    scene.advance(0.5);
    scene.goBack();
    scene.advance(0.5);
    writeSettingsPages(scene, shoot);
    if (scene.selectTab(0)) {
        scene.advance(1.0);
        tourMapsAndPicker(scene, shoot);
        tourCustomizations(scene, shoot);
    }
    auto shootPage = [&](Scene& page, const std::string& name) {
        auto file = folder / (std::to_string(written.size() + 1) + "-" + name + ".png");
        if (page.writePNG(file)) written.push_back(file);
    };
    tourAccount(app, size, scheme, shootPage);
    tourPasswordRecovery(size, scheme, shootPage);
    return written;
}
