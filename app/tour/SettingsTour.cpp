#include "app/tour/SettingsTour.h"

#include <utility>
#include <vector>

#include "platform/system/MailComposer.h"
#include "settings/LegalWebView.h"
#include "settings/SettingsView.h"
#include "settings/WebView.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsView.h"

using platform::view::Node;
using platform::view::testing::Scene;

namespace {

// A mail program for the tour: there or not, and taking every mail without opening anything.
class TourMailHandler : public platform::system::MailHandler {
  public:
    explicit TourMailHandler(bool present) : present_(present) {}
    bool available() const override { return present_; }
    std::optional<std::string> open(const std::string&) override { return std::nullopt; }

  private:
    bool present_;
};

// The page on show is at rest: a web page on it has loaded its address.
bool pageLoaded(const Scene& scene) {
    bool loaded = true;
    scene.findWhere([&](const Node& node) {
        if (const auto* state = platform::view::componentState<WebView>(node))
            loaded = loaded && !state->web->requestedURLs().empty();
        if (const auto* state = platform::view::componentState<LegalWebView>(node))
            loaded = loaded && !state->web->requestedURLs().empty();
        return false;
    });
    return loaded && !scene.findIdentifier("web_loading");
}

// Taps the row `row`, shoots the page it opens as `name` once it has loaded, and goes back.
void visitRow(Tour& tour, const std::string& row, const std::string& name) {
    Scene& scene = tour.scene();
    tour.towards(name);
    tour.tapIdentifier(row);
    tour.until("the page over the list", [&] { return !scene.findIdentifier(row) && pageLoaded(scene); });
    tour.animations();
    tour.shoot();
}

void leaveTo(Tour& tour, const std::string& row) {
    tour.back();
    tour.identifier(row);
    tour.animations();
}

// A page of the settings tab with the pages of its own rows.
void visitPage(Tour& tour, const std::string& row, const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& inner = {}) {
    visitRow(tour, row, name);
    for (const auto& [innerRow, innerName] : inner) {
        visitRow(tour, innerRow, innerName);
        leaveTo(tour, innerRow);
    }
    leaveTo(tour, row);
}

// A composer of the support page, open as a sheet, then cancelled.
void composer(Tour& tour, const std::string& row, const std::string& name) {
    tour.towards(name);
    tour.tapIdentifier(row);
    tour.identifier("mail_cancel");
    tour.animations();
    tour.shoot();
    tour.tapIdentifier("mail_cancel");
    tour.goneIdentifier("mail_cancel");
    tour.animations();
}

}  // namespace

void tourSettings(Tour& tour) {
    Scene& scene = tour.scene();
    tour.towards("settings");
    scene.selectTab(3);
    tour.component<SettingsView>();
    tour.identifier("settings_units");
    tour.animations();
    tour.shoot();

    // The units page, once its labels have come, and the temperature page it pushes.
    tour.towards("units");
    tour.tapIdentifier("settings_units");
    tour.until("the units' labels",
               [&] { return scene.find<UnitsView>() && *scene.state<UnitsView>().active; });
    tour.animations();
    tour.shoot();
    tour.towards("units-temperature");
    tour.tapIdentifier("units_temperature");
    tour.until("the marked choice",
               [&] { return scene.find<UnitChoicePage>() && *scene.state<UnitChoicePage>().active; });
    tour.animations();
    tour.shoot();
    leaveTo(tour, "units_temperature");
    leaveTo(tour, "settings_units");

    visitPage(tour, "settings_source", "settings-source",
              {{"source_weatherstack", "settings-source-weatherstack"},
               {"source_openweathermap", "settings-source-openweathermap"},
               {"source_weatherapi", "settings-source-weatherapi"}});
    visitPage(tour, "settings_widget", "settings-widgets",
              {{"widget_home_screen_current_observations", "settings-widgets-home-current"},
               {"widget_home_screen_forecast", "settings-widgets-home-forecast"},
               {"widget_lock_screen_current_observations", "settings-widgets-lock-current"},
               {"widget_lock_screen_forecast", "settings-widgets-lock-forecast"},
               {"widget_help_iphone", "settings-widgets-help-iphone"},
               {"widget_help_ipad", "settings-widgets-help-ipad"}});
    visitPage(tour, "settings_app_icon", "settings-app-icon");
    // The support page as on a desktop without a mail program, then its composers with a
    // stand-in program that takes every mail, whatever this desktop has.
    platform::system::MailHandler::install(std::make_shared<TourMailHandler>(false));
    visitPage(tour, "settings_support", "settings-support");
    platform::system::MailHandler::install(std::make_shared<TourMailHandler>(true));
    tour.towards("settings-support-bug-report");
    tour.tapIdentifier("settings_support");
    tour.until("the support page", [&] { return !scene.findIdentifier("settings_support"); });
    composer(tour, "support_bug_report", "settings-support-bug-report");
    composer(tour, "support_feature_request", "settings-support-feature-request");
    leaveTo(tour, "settings_support");
    platform::system::MailHandler::install(nullptr);
    visitPage(tour, "settings_updates", "settings-updates");
    visitPage(tour, "settings_roadmap", "settings-roadmap");
    visitPage(tour, "settings_about", "settings-about",
              {{"about_terms", "settings-about-terms"}, {"about_privacy", "settings-about-privacy"}});
}
