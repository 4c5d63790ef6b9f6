#include <gtest/gtest.h>

#include "account/LoginView.h"
#include "app/AppWindowContent.h"
#include "app/ContentView.h"
#include "app/IntroView.h"
#include "app/MainView.h"
#include "app/StratovaneApp.h"
#include "app/WhatsNewSheet.h"
#include "dashboard/WeatherView.h"
#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/sensors/FakeLocationService.h"
#include "platform/view/Text.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "support/AppLanguage.h"
#include "support/TempHome.h"
#include "support/WholeTexts.h"
#include "ui/AppColor.h"
#include "ui/ButtonsPrompt.h"
#include "ui/popups/Zephrin.h"
#include "units/pages/UnitChoicePage.h"
#include "units/pages/UnitsView.h"

using platform::core::UserDefaults;
using platform::view::testing::Scene;

namespace {

enum class Screen { tabRoot, login, onboarding };

Screen shown(const Scene& scene) {
    if (scene.find<MainView>()) return Screen::tabRoot;
    if (scene.find<LoginView>()) return Screen::login;
    EXPECT_TRUE(scene.find<IntroView>()) << scene.dump();
    return Screen::onboarding;
}

// The app as the program builds it: the app object and its window content.
struct AppScene {
    AppScene() : app(std::make_unique<StratovaneApp>()), scene(windowContent(*app)) { scene.runUntilIdle(); }
    std::unique_ptr<StratovaneApp> app;
    Scene scene;
};

// A user who signed in without an account on an earlier launch.
void signInWithoutAccount() {
    UserDefaults::standard().set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
    UserDefaults::standard().set("laterLogin", true);
}

}  // namespace

TEST(ContentViewTest, TheFlagsChooseTheScreen) {
    struct Case {
        bool apple, email, later, launched;
        Screen expected;
    };
    const Case cases[] = {
        {false, false, false, false, Screen::onboarding}, {false, false, false, true, Screen::login},
        {true, false, false, false, Screen::tabRoot},     {false, true, false, true, Screen::tabRoot},
        {false, false, true, false, Screen::tabRoot},     {true, false, true, true, Screen::tabRoot},
    };
    for (const auto& c : cases) {
        testing_support::TempHome home;
        auto& d = UserDefaults::standard();
        d.set("uuId", std::string("0f8fad5b-d9cb-469f-a165-70867728950e"));
        d.set("appleLogin", c.apple);
        d.set("emailLogin", c.email);
        d.set("laterLogin", c.later);
        d.set("hasLaunchedOnce", c.launched);
        AppScene app;
        EXPECT_EQ(shown(app.scene), c.expected) << c.apple << c.email << c.later << c.launched << "\n"
                                                << app.scene.dump();
    }
}

TEST(ContentViewTest, FinishingTheOnboardingStoresItsKeysAndShowsTheSignInScreen) {
    testing_support::TempHome home;
    UserDefaults::standard().set("fontSliderValue", 5.0);
    AppScene app;
    ASSERT_EQ(shown(app.scene), Screen::onboarding);
    EXPECT_TRUE(app.scene.findText("Intro_2") == nullptr);  // an image, not a text
    for (int page = 0; page < 3; ++page) ASSERT_TRUE(app.scene.swipePage(true));
    app.scene.runUntilIdle();
    EXPECT_FALSE(UserDefaults::standard().object("hasLaunchedOnce").has_value());  // swiping stores nothing

    const auto* enter = app.scene.findIdentifier("intro_enter");
    ASSERT_NE(enter, nullptr) << app.scene.dump();
    app.scene.tap(enter);
    app.scene.runUntilIdle();
    EXPECT_TRUE(UserDefaults::standard().boolean("hasLaunchedOnce"));
    EXPECT_TRUE(UserDefaults::standard().boolean("fontSystemTextSize"));
    EXPECT_DOUBLE_EQ(UserDefaults::standard().doubleValue("fontSliderValue"), 3.0);
    EXPECT_EQ(shown(app.scene), Screen::login);

    // The sign-in screen's back action returns to the first onboarding page.
    app.scene.tap(app.scene.findIdentifier("login_back"));
    app.scene.runUntilIdle();
    EXPECT_EQ(shown(app.scene), Screen::onboarding);
    EXPECT_EQ(*app.scene.state<IntroView>().pageIndex, 0);
}

TEST(ContentViewTest, TheTabRootHasThreeTabsAndKeepsItsSelectionAcrossSignals) {
    testing_support::TempHome home;
    signInWithoutAccount();
    AppScene app;
    ASSERT_EQ(shown(app.scene), Screen::tabRoot);
    for (int tag : {0, 1, 3})
        EXPECT_NE(app.scene.findIdentifier(platform::view::tabs::itemIdentifier(tag)), nullptr) << tag;
    EXPECT_EQ(app.scene.findIdentifier(platform::view::tabs::itemIdentifier(2)), nullptr);
    for (const char* label : {"main_tab_1", "main_tab_2", "main_tab_4"})
        EXPECT_NE(app.scene.findText(localizedString(label, "MainView")), nullptr) << label;

    ASSERT_TRUE(app.scene.selectTab(3));
    app.app->settings->updateDashboard = true;  // any signal re-evaluates the root
    app.app->store->lastWeatherUpdatedDate = "2026-12-21 20:00";
    app.scene.runUntilIdle();
    EXPECT_EQ(*app.scene.state<MainView>().selectedTab, 3);

    // Without the backend's list the places tab shows the device position greyed: a tap tells
    // that it has no instruments yet and stays on the tab (opening a place: tests/location).
    auto position = std::make_shared<platform::sensors::FakeLocationService>();
    position->setStatus(platform::sensors::authorization::authorizedWhenInUse);
    platform::sensors::LocationService::install(position);
    ASSERT_TRUE(app.scene.selectTab(1));
    ASSERT_NE(app.scene.findIdentifier("location_row_current"), nullptr);
    app.scene.tap(app.scene.findIdentifier("location_row_current"));
    app.scene.runUntilIdle();
    EXPECT_EQ(*app.scene.state<MainView>().selectedTab, 1);
    EXPECT_EQ(app.app->settings->selectLocationId.get(), 0);
    EXPECT_NE(app.scene.findText(localizedString("add_components_alert_3_title", "AddComponentsView")),
              nullptr);
    platform::sensors::LocationService::install(nullptr);
}

TEST(ContentViewTest, TheTabRootDrawsItsControlsInTheAppsAccentColour) {
    testing_support::TempHome home;
    signInWithoutAccount();
    AppScene app;
    ASSERT_EQ(shown(app.scene), Screen::tabRoot);
    // The colour of the text of a tab item.
    auto colourOf = [&](int tag) {
        std::function<const platform::view::Node*(const platform::view::Node&)> text =
            [&](const platform::view::Node& n) -> const platform::view::Node* {
            if (n.element().typeName() == "Text") return &n;
            for (const auto& child : n.children())
                if (const auto* found = text(*child)) return found;
            return nullptr;
        };
        const auto* item = app.scene.findIdentifier(platform::view::tabs::itemIdentifier(tag));
        const auto* node = item ? text(*item) : nullptr;
        return node ? node->environment().foregroundColor() : platform::view::Color::Components{};
    };
    const auto accent = AppColor::accent().resolve(platform::view::ColorScheme::light);
    EXPECT_EQ(colourOf(0), accent);
    EXPECT_NE(colourOf(3), accent);
    ASSERT_TRUE(app.scene.selectTab(3));
    EXPECT_EQ(colourOf(3), accent);
    EXPECT_NE(colourOf(0), accent);
}

TEST(ContentViewTest, TheSettingsTabLeadsToTheUnitsPageAndItsChoicePages) {
    testing_support::TempHome home;
    signInWithoutAccount();
    AppScene app;
    ASSERT_TRUE(app.scene.selectTab(3));
    EXPECT_TRUE(app.scene.findText(localizedString("settings_title", "SettingsView")));

    const auto* row = app.scene.findIdentifier("settings_units");
    ASSERT_NE(row, nullptr) << app.scene.dump();
    app.scene.tap(row);
    ASSERT_TRUE(app.scene.find<UnitsView>());
    EXPECT_TRUE(app.scene.findText(localizedString("customizations_unit", "CustomizationsView")));

    app.scene.tap(app.scene.findIdentifier("units_wind"));
    ASSERT_TRUE(app.scene.find<UnitChoicePage>());
    EXPECT_TRUE(app.scene.findText(localizedString("wind_title", "Wind")));

    // Back to the units page, then to the settings tab.
    ASSERT_TRUE(app.scene.goBack());
    EXPECT_TRUE(app.scene.find<UnitsView>());
    EXPECT_FALSE(*app.scene.state<UnitsView>().isActiveWind);
    ASSERT_TRUE(app.scene.goBack());
    EXPECT_FALSE(app.scene.find<UnitsView>());
    EXPECT_TRUE(app.scene.findIdentifier("settings_units"));
}

TEST(ContentViewTest, TheSettingsTabsLogInRowLeadsBackToTheSignInScreen) {
    testing_support::TempHome home;
    signInWithoutAccount();
    UserDefaults::standard().set("hasLaunchedOnce", true);
    AppScene app;
    ASSERT_TRUE(app.scene.selectTab(3));
    const auto* row = app.scene.findIdentifier("settings_log_in_register");
    ASSERT_NE(row, nullptr) << app.scene.dump();
    app.scene.tap(row);
    app.scene.runUntilIdle();
    EXPECT_FALSE(app.app->store->laterLogin.get());
    EXPECT_EQ(shown(app.scene), Screen::login);
}

TEST(ContentViewTest, WhatsNewShowsOnceForThisVersionAndNeverWhileASignOutIsPending) {
    testing_support::TempHome home;
    UserDefaults::standard().set("laterLogin", true);
    {
        // First launch: the device code is new, so the sign-out signal is raised.
        AppScene app;
        EXPECT_TRUE(app.app->settings->logOutUnregisteredUser.get() || !app.app->store->laterLogin.get());
        EXPECT_EQ(app.scene.findIdentifier("whats_new_primary_action"), nullptr);
    }
    UserDefaults::resetAllForTesting();
    UserDefaults::standard().set("laterLogin", true);
    {
        AppScene app;  // the device code exists now: no signal
        ASSERT_FALSE(app.app->settings->logOutUnregisteredUser.get());
        const auto* button = app.scene.findIdentifier("whats_new_primary_action");
        ASSERT_NE(button, nullptr) << app.scene.dump();
        app.scene.tap(button);
        app.scene.runUntilIdle();
        EXPECT_EQ(app.scene.findIdentifier("whats_new_primary_action"), nullptr);
    }
    UserDefaults::resetAllForTesting();
    AppScene again;
    EXPECT_EQ(again.scene.findIdentifier("whats_new_primary_action"), nullptr);
}

TEST(ContentViewTest, TheWeatherTabEndsAPendingAccountLessSignIn) {
    testing_support::TempHome home;
    UserDefaults::standard().set("laterLogin", true);  // an older version's sign-in, no device code
    AppScene app;
    EXPECT_TRUE(app.app->settings->logOutUnregisteredUser.get() == false);
    EXPECT_FALSE(app.app->store->laterLogin.get());
    EXPECT_EQ(shown(app.scene), Screen::onboarding);
}

TEST(ContentViewTest, TheTwilightLinkIsConsumedASecondAfterTheWeatherTabShows) {
    testing_support::TempHome home;
    signInWithoutAccount();
    AppScene app;
    app.app->handleOpenURL("stratovane://twilight");
    app.scene.runUntilIdle();
    EXPECT_EQ(app.app->settings->deepLink_twilight.get(), 1);  // the tab showed before the link came
    platform::core::NotificationCenter::defaultCenter().post(
        platform::core::NotificationCenter::willEnterForeground);
    app.scene.advance(0.9);
    EXPECT_EQ(app.app->settings->deepLink_twilight.get(), 1);
    app.scene.advance(0.2);
    EXPECT_EQ(app.app->settings->deepLink_twilight.get(), 0);
    EXPECT_TRUE(app.scene.find<WeatherView>());  // the link opens nothing on the weather tab
}

TEST(ContentViewTest, TheReviewPromptIsRegisteredAndSeesTheAppState) {
    testing_support::TempHome home;
    AppScene app;
    const auto* root = app.scene.find<ContentView>();
    ASSERT_NE(root, nullptr);
    auto zephrin = root->environment().object<Zephrin>();
    ASSERT_NE(zephrin, nullptr);
    zephrin->showPrompt<ButtonsPrompt>();
    app.scene.advance(1.0);
    const auto* answer = app.scene.findText(localizedString("review_option_2", "RateView"));
    ASSERT_NE(answer, nullptr) << app.scene.dump();
    app.scene.tap(answer);
    app.scene.advance(1.0);
    EXPECT_FALSE(app.app->store->lastReviewRequestDate_1_6_2.get().empty());
}

// Every page of the onboarding shows its heading and its text whole, in every language.
TEST(ContentViewTest, TheOnboardingPagesShowWholeInEveryLanguage) {
    testing_support::TempHome home;
    auto queue = platform::core::ManualMainQueue::installNew();
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        platform::core::Localization::shared().setLanguage(language);
        Scene scene(platform::view::View(IntroView{}), {393, 852});
        scene.runUntilIdle();
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(std::string(language) + ", page " + std::to_string(page));
            scene.state<IntroView>().pageIndex = page;
            scene.runAnimations();
            EXPECT_EQ(testing_support::brokenTexts(scene), std::vector<std::string>{});
        }
    }
    platform::core::Localization::shared().setLanguage("");
}

// The start button on the onboarding's last page shows its label whole in every language and
// keeps it clear of the ends of its capsule, the longest label as well as the shortest.
TEST(ContentViewTest, TheStartButtonKeepsItsLabelInsideItsCapsuleInEveryLanguage) {
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        SCOPED_TRACE(language);
        testing_support::TempHome home;
        testing_support::AppLanguage shownIn(language);
        AppScene app;
        for (int page = 0; page < 3; ++page) ASSERT_TRUE(app.scene.swipePage(true));
        app.scene.runUntilIdle();
        const auto* label = app.scene.findText(localizedString("intro_enter", "IntroView"));
        ASSERT_NE(label, nullptr) << app.scene.dump();
        // The capsule: the frame of 100 by 50 points the label is centred in.
        const platform::view::Node* capsule = label->parent();
        while (capsule && std::abs(capsule->frame().width() - 100) > 0.01) capsule = capsule->parent();
        ASSERT_NE(capsule, nullptr);
        const auto text = label->visualFrame(), ends = capsule->visualFrame();
        EXPECT_GE(text.minX() - ends.minX(), 8) << label->frame().width();
        EXPECT_GE(ends.maxX() - text.maxX(), 8) << label->frame().width();
        EXPECT_FALSE(platform::view::textLayoutOf(*label)->truncated);
    }
}
