// The rows of the settings tab, of the pages it opens (support, about, units) and of the
// customisation hub in a real window (under Xvfb in the test run), clicked with the X server's
// own pointer: a row that is one button or link answers a click near its trailing edge, far
// from its words, as on them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customizations/CustomizationsView.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/host/WindowHost.h"
#include "platform/system/MailComposer.h"
#include "platform/view/Views.h"
#include "settings/AboutView.h"
#include "settings/SettingsView.h"
#include "settings/SupportView.h"
#include "state/IconNames.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"
#include "units/pages/UnitsView.h"

namespace {

namespace view = platform::view;
using testing_support::WindowDriver;

// A mail program that is there and opens nothing.
class NoMail : public platform::system::MailHandler {
  public:
    bool available() const override { return true; }
    std::optional<std::string> open(const std::string&) override { return std::nullopt; }
};

// The page a case starts on, in the tab's navigation view with the app's models.
enum class Start { settings, settingsWithoutAccount, support, about, units, hub };

struct RowCase {
    const char* name;
    Start start;
    // The control on the row, by its identifier; the row is the list row it lies in.
    std::string control;
    // What the row does once clicked.
    std::function<bool(const WindowDriver&, const Store&, const std::vector<std::string>& opened)> answered;
};

// The row's control has gone under the page it opened.
bool opensAPage(const WindowDriver& window, const Store&, const std::vector<std::string>&,
                const std::string& control) {
    return window.shownIdentifier(control) == nullptr;
}

class SettingsRowsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WindowDriver::realInputReady());
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        platform::system::MailHandler::install(std::make_shared<NoMail>());
    }
    void TearDown() override { platform::system::MailHandler::install(nullptr); }

    static view::View page(Start start) {
        switch (start) {
            case Start::settings:
            case Start::settingsWithoutAccount:
                return view::View(SettingsView{});
            case Start::support:
                return view::View(SupportView{});
            case Start::about:
                return view::View(AboutView{});
            case Start::units:
                return view::View(UnitsView{});
            case Start::hub:
                return view::View(CustomizationsView{});
        }
        return view::View(SettingsView{});
    }

    // Clicks near the trailing edge of the row that holds `control` and waits for `answered`.
    void clickRowEnd(const RowCase& c) {
        testing_support::TempHome home;
        auto store = std::make_shared<Store>();
        store->laterLogin = c.start == Start::settingsWithoutAccount;
        std::vector<std::string> opened;
        platform::host::WindowHost host(
            view::View(view::NavigationView(page(c.start)))
                .environmentObject(store)
                .environmentObject(std::make_shared<UserSettings>())
                .environmentObject(std::make_shared<IconNames>())
                .environment([&opened](view::EnvironmentValues& e) {
                    e.setObject(std::make_shared<view::OpenURLAction>(
                        view::OpenURLAction{[&opened](const std::string& url) { opened.push_back(url); }}));
                }));
        host.show();
        WindowDriver window(host);
        ASSERT_TRUE(window.ready());
        ASSERT_TRUE(window.runUntil([&] { return window.shownIdentifier(c.control) != nullptr; }));
        ASSERT_TRUE(window.runUntil([&] { return !host.graph().needsUpdate(); }));
        const view::Node* row = window.shownIdentifier(c.control);
        while (row && row->element().accessibilityIdentifier() != std::string(view::list::kRowIdentifier))
            row = row->parent();
        ASSERT_TRUE(row) << "no list row holds " << c.control;
        const view::Rect frame = row->visualFrame();
        // The pointer comes into the new window first: the last case left it where this click goes.
        ASSERT_TRUE(window.pointerTo(frame.center()));
        ASSERT_TRUE(window.mouseClick({frame.maxX() - 6, frame.midY()}));
        EXPECT_TRUE(window.runUntil([&] { return c.answered(window, *store, opened); }));
        host.close();
    }
};

TEST_F(SettingsRowsWindowTest, EachRowThatIsOneButtonOrLinkAnswersAClickNearItsTrailingEdge) {
    auto page = [](std::string control) {
        return [control](const WindowDriver& w, const Store& s, const std::vector<std::string>& o) {
            return opensAPage(w, s, o, control);
        };
    };
    auto sheet = [](const WindowDriver& w, const Store&, const std::vector<std::string>&) {
        return w.shownIdentifier(view::presentation::kSheetIdentifier) != nullptr;
    };
    const std::vector<RowCase> cases = {
        {"settings: account", Start::settings, "settings_account", page("settings_account")},
        {"settings: log in or register", Start::settingsWithoutAccount, "settings_log_in_register",
         [](const WindowDriver&, const Store& store, const std::vector<std::string>&) {
             return !store.laterLogin.get();
         }},
        {"settings: data source", Start::settings, "settings_source", page("settings_source")},
        {"settings: widgets", Start::settings, "settings_widget", page("settings_widget")},
        {"settings: app icon", Start::settings, "settings_app_icon", page("settings_app_icon")},
        {"settings: units", Start::settings, "settings_units", page("settings_units")},
        {"settings: support", Start::settings, "settings_support", page("settings_support")},
        {"settings: updates", Start::settings, "settings_updates", page("settings_updates")},
        {"settings: roadmap", Start::settings, "settings_roadmap", page("settings_roadmap")},
        {"settings: about", Start::settings, "settings_about", page("settings_about")},
        {"settings: rate", Start::settings, "settings_rate",
         [](const WindowDriver&, const Store&, const std::vector<std::string>& opened) {
             return !opened.empty();
         }},
        {"support: bug report", Start::support, "support_bug_report", sheet},
        {"support: feature request", Start::support, "support_feature_request", sheet},
        {"about: terms", Start::about, "about_terms", page("about_terms")},
        {"about: privacy", Start::about, "about_privacy", page("about_privacy")},
        {"units: temperature", Start::units, "units_temperature", page("units_temperature")},
        {"units: wind", Start::units, "units_wind", page("units_wind")},
        {"hub: interface", Start::hub, "customizations_interface", page("customizations_interface")},
        {"hub: text size", Start::hub, "customizations_display", page("customizations_display")},
        {"hub: units", Start::hub, "customizations_unit", page("customizations_unit")},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        clickRowEnd(c);
    }
}

}  // namespace
