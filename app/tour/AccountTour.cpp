#include "app/tour/AccountTour.h"

#include "account/AccountEditView.h"
#include "account/AccountView.h"
#include "account/ResetPasswordView.h"
#include "app/MainView.h"
#include "platform/view/LocalizedText.h"
#include "platform/view/Presentation.h"
#include "platform/view/TextInput.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

// A scene of the tour's size and appearance with the app's models.
View withModels(View content, StratovaneApp& app, const std::shared_ptr<Store>& store) {
    return content.environmentObject(store)
        .environmentObject(app.settings)
        .environmentObject(app.iconNames)
        .environmentObject(app.networkMonitor());
}

// Another instance of the sign-in flags writes them to the user defaults too: this puts back
// what the app has, also when the tour stops on the way.
struct SignInKept {
    StratovaneApp& app;
    std::shared_ptr<Store> shown;
    ~SignInKept() {
        shown->appleLogin = app.store->appleLogin.get();
        shown->emailLogin = app.store->emailLogin.get();
        shown->laterLogin = app.store->laterLogin.get();
    }
};

// The settings tab as a user who signed in with an e-mail address sees it, in the app's tab bar:
// the account row first.
void tourSignedInSettings(StratovaneApp& app, Size size, ColorScheme scheme, Tour& walk) {
    SignInKept kept{app, std::make_shared<Store>()};
    kept.shown->laterLogin = false;
    kept.shown->emailLogin = true;
    Scene scene(withModels(View(MainView{.firstTab = 3}), app, kept.shown), size);
    scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
    Tour tour(scene, walk);
    tour.towards("settings-signed-in");
    tour.identifier("settings_account");
    tour.animations();
    tour.shoot();
}

void tourAccountPage(StratovaneApp& app, Size size, ColorScheme scheme, Tour& walk) {
    View page = View(AccountView{})
                    .navigationBarHidden(false)
                    .navigationTitle(localizedString("settings_account", "SettingsView"))
                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    Scene scene(withModels(View(NavigationView(page)), app, app.store), size);
    scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
    Tour tour(scene, walk);
    tour.towards("account");
    tour.until("the profile", [&] {
        return scene.find<AccountView>() && AccountView::profileShown(scene.state<AccountView>());
    });
    tour.animations();
    tour.shoot();
    tour.towards("account-delete");
    tour.tapIdentifier("account_delete");
    tour.identifier(presentation::kAlertIdentifier);
    tour.animations();
    tour.shoot();
    tour.tapText(localizedText("Cancel"));
    tour.goneIdentifier(presentation::kAlertIdentifier);
    tour.towards("account-edit");
    tour.tapIdentifier("settings_edit_edit");
    tour.component<AccountEditView>();
    dismissKeyboard();
    tour.animations();
    tour.shoot();
}

void tourPasswordRecovery(Size size, ColorScheme scheme, Tour& walk) {
    View page = View(ResetPasswordView{})
                    .navigationBarHidden(false)
                    .navigationTitle(localizedString("reset_password_title", "LoginView"))
                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::large);
    Scene scene(View(NavigationView(page)), size);
    scene.setEnvironment([scheme](EnvironmentValues& e) { e.colorScheme = scheme; });
    Tour tour(scene, walk);
    tour.towards("reset-password");
    tour.identifier("reset_password_reset");
    tour.animations();
    tour.shoot();
    tour.towards("reset-password-check");
    scene.type("ann@");
    tour.tapIdentifier("reset_password_reset");
    tour.identifier(presentation::kAlertIdentifier);
    tour.animations();
    tour.shoot();
    tour.tapText(localizedText("OK"));
    tour.goneIdentifier(presentation::kAlertIdentifier);
    tour.towards("reset-password-busy");
    scene.type("example.com");
    dismissKeyboard();
    // The busy button lasts until the backend's reply: the shot comes before the queue runs.
    const Node* reset = tour.identifier("reset_password_reset");
    const auto centre = reset->visualFrame().center();
    scene.pointer().down(centre);
    scene.pointer().up(centre);
    scene.graph().update();
    tour.shoot();
    tour.identifier(presentation::kAlertIdentifier);
}

}  // namespace

void tourAccount(StratovaneApp& app, Size size, ColorScheme scheme, Tour& walk) {
    tourSignedInSettings(app, size, scheme, walk);
    tourAccountPage(app, size, scheme, walk);
    tourPasswordRecovery(size, scheme, walk);
}
