#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/view/Pixels.h"
#include "platform/view/testing/Scene.h"
#include "settings/AboutView.h"
#include "settings/DisplayView.h"
#include "settings/SettingsView.h"
#include "settings/SourceView.h"
#include "settings/SupportView.h"
#include "settings/WidgetView.h"
#include "settings/widgets/HomeScreenWidgetCurrentObservationsView.h"
#include "settings/widgets/LockScreenWidgetForecastView.h"
#include "state/IconNames.h"
#include "state/LocalizedString.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "support/TempHome.h"
#include "ui/FontPointSize.h"

namespace view = platform::view;
using view::testing::Scene;

namespace {

struct Tab {
    explicit Tab(bool laterLogin, const std::function<void()>& before = {}) {
        platform::core::ManualMainQueue::installNew();
        if (before) before();
        store->appleLogin = true;
        store->emailLogin = true;
        store->laterLogin = laterLogin;
        opened = std::make_shared<std::vector<std::string>>();
        auto record = opened;
        scene = std::make_unique<Scene>(
            view::View(view::NavigationView(view::View(SettingsView{}).navigationTitle("settings_title")))
                .environmentObject(store)
                .environmentObject(std::make_shared<UserSettings>())
                .environmentObject(std::make_shared<IconNames>())
                .environment([record](view::EnvironmentValues& e) {
                    e.setObject(std::make_shared<view::OpenURLAction>(
                        view::OpenURLAction{[record](const std::string& url) { record->push_back(url); }}));
                }),
            view::Size{393, 852});
        scene->runUntilIdle();
    }
    testing_support::TempHome home;
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<std::vector<std::string>> opened;
    std::unique_ptr<Scene> scene;
};

}  // namespace

TEST(SettingsViewTest, TheFirstSectionFollowsLaterLoginWhateverTheOtherFlags) {
    {
        Tab tab(true);
        EXPECT_TRUE(tab.scene->findIdentifier("settings_log_in_register"));
        EXPECT_FALSE(tab.scene->findIdentifier("settings_account"));
    }
    Tab tab(false);
    EXPECT_FALSE(tab.scene->findIdentifier("settings_log_in_register"));
    EXPECT_TRUE(tab.scene->findIdentifier("settings_account"));
    // The other rows are the same in both.
    for (const char* id :
         {"settings_source", "settings_widget", "settings_app_icon", "settings_units", "settings_support",
          "settings_updates", "settings_roadmap", "settings_about", "settings_rate"})
        EXPECT_TRUE(tab.scene->findIdentifier(id)) << id;
}

TEST(SettingsViewTest, LoggingInClearsTheThreeFlagsInMemoryAndDefaults) {
    Tab tab(true);
    tab.scene->tap(tab.scene->findIdentifier("settings_log_in_register"));
    tab.scene->runUntilIdle();
    EXPECT_FALSE(tab.store->appleLogin.get());
    EXPECT_FALSE(tab.store->emailLogin.get());
    EXPECT_FALSE(tab.store->laterLogin.get());
    auto& defaults = platform::core::UserDefaults::standard();
    for (const char* key : {"appleLogin", "emailLogin", "laterLogin"}) {
        ASSERT_TRUE(defaults.object(key)) << key;
        EXPECT_FALSE(defaults.boolean(key)) << key;
    }
    // The first section follows the store while the tab stays on screen.
    EXPECT_TRUE(tab.scene->findIdentifier("settings_account"));
    EXPECT_FALSE(tab.scene->findIdentifier("settings_log_in_register"));
}

TEST(SettingsViewTest, EachPageIsTitledWithItsRowText) {
    const std::pair<const char*, std::string> rows[] = {
        {"settings_account", localizedString("settings_account", "SettingsView")},
        {"settings_source", localizedString("settings_source", "SettingsView")},
        {"settings_widget", localizedString("settings_widget", "SettingsView")},
        {"settings_app_icon", localizedString("settings_app_icon", "SettingsView")},
        {"settings_support", localizedString("support_title", "SupportView")},
        {"settings_updates", localizedString("updates_title", "UpdatesView")},
        {"settings_roadmap", localizedString("roadmap_title", "RoadmapView")},
        {"settings_about", localizedString("settings_about", "SettingsView")},
    };
    Tab tab(false);
    for (const auto& [id, title] : rows) {
        tab.scene->tap(tab.scene->findIdentifier(id));
        tab.scene->runUntilIdle();
        EXPECT_FALSE(tab.scene->findIdentifier("settings_rate")) << id << " was not pushed";
        EXPECT_TRUE(tab.scene->findText(title)) << id << "\n" << tab.scene->dump();
        ASSERT_TRUE(tab.scene->goBack());
        tab.scene->runUntilIdle();
    }
}

TEST(SettingsViewTest, TheRateRowOpensTheWriteReviewLink) {
    platform::core::Settings::set("APP_STORE_HOST", "apps.example.com");
    platform::core::Settings::set("APP_STORE_ID", "123456");
    Tab tab(false);
    tab.scene->tap(tab.scene->findIdentifier("settings_rate"));
    EXPECT_EQ(*tab.opened,
              std::vector<std::string>{
                  "itms-apps:apps.example.com/us/app/apple-store/id123456?mt=8&action=write-review"});
    platform::core::Settings::reload();
}

TEST(SettingsViewTest, ABadAddressSettingIsLoggedOnceAndTheRateRowDoesNothing) {
    // A value is reported once a process: a run repeated in the same program gives another.
    static int run = 0;
    platform::core::Settings::set("APP_STORE_HOST", "apps example com " + std::to_string(++run));
    platform::core::Console::Capture console;
    {
        Tab tab(false);
        tab.scene->tap(tab.scene->findIdentifier("settings_rate"));
        EXPECT_TRUE(tab.opened->empty());
    }
    Tab again(false);
    int lines = 0;
    for (const auto& line : console.lines()) lines += line.find("APP_STORE_HOST") != std::string::npos;
    EXPECT_EQ(lines, 1);
    platform::core::Settings::reload();
}

TEST(SettingsViewTest, ComingBackRedrawsTheLabelsAtTheStoredSize) {
    Tab tab(false, [] {
        platform::core::UserDefaults::standard().set("fontSystemTextSize", false);
        platform::core::UserDefaults::standard().set("fontSliderValue", 0.0);
    });
    auto& defaults = platform::core::UserDefaults::standard();
    const std::string about = localizedString("settings_about", "SettingsView");
    auto sizeOfAbout = [&] {
        const auto* text = tab.scene->findText(about);
        return text ? view::textLayoutOf(*text)->fontSize : 0.0;
    };
    EXPECT_DOUBLE_EQ(sizeOfAbout(), fontPointSize(view::TextStyle::headline, 0));
    tab.scene->tap(tab.scene->findIdentifier("settings_source"));
    tab.scene->runUntilIdle();
    defaults.set("fontSliderValue", 6.0);  // as the text-size page stores it
    tab.scene->goBack();
    tab.scene->runUntilIdle();
    EXPECT_DOUBLE_EQ(sizeOfAbout(), fontPointSize(view::TextStyle::headline, 6));
}

TEST(SettingsViewTest, TheIconsStayDrawnAt32PointsAtEveryTextSize) {
    // The colour of each icon's ground, in row order, sampled at the middle of its left edge
    // (the app icon's sky is a gradient: halfway down it).
    const std::pair<const char*, Pixels::RGBA> icons[] = {
        {"Settings_account", {0x2F, 0x7B, 0xF5, 255}}, {"Settings_source", {0x34, 0xC7, 0x59, 255}},
        {"Settings_widget", {0x58, 0x56, 0xD6, 255}},  {"Settings_app_icon", {0x46, 0x9E, 0xE6, 255}},
        {"Settings_units", {0xFF, 0x95, 0x00, 255}},   {"Settings_support", {0xFF, 0x3B, 0x30, 255}},
        {"Settings_updates", {0xFF, 0x2D, 0x55, 255}}, {"Settings_roadmap", {0x00, 0xA5, 0xA8, 255}},
        {"Settings_about", {0x8E, 0x8E, 0x93, 255}},   {"Settings_rate", {0xFF, 0xCC, 0x00, 255}},
    };
    struct Case {
        bool systemSize;
        double step;
        view::DynamicTypeSize device;
        double labelSize;  // of the rows' texts
    };
    const Case cases[] = {
        {false, 0, view::DynamicTypeSize::large, 14},          {false, 1, view::DynamicTypeSize::large, 15},
        {false, 2, view::DynamicTypeSize::large, 16},          {false, 3, view::DynamicTypeSize::large, 17},
        {false, 4, view::DynamicTypeSize::large, 19},          {false, 5, view::DynamicTypeSize::large, 21},
        {false, 6, view::DynamicTypeSize::accessibility5, 23}, {true, 0, view::DynamicTypeSize::xSmall, 14},
        {true, 0, view::DynamicTypeSize::large, 17},           {true, 0, view::DynamicTypeSize::xxxLarge, 23},
        {true, 0, view::DynamicTypeSize::accessibility5, 23},
    };
    const std::string about = localizedString("settings_about", "SettingsView");
    for (const auto& c : cases) {
        const std::string where = (c.systemSize ? "system size " : "step ") + std::to_string(int(c.step)) +
                                  " at " + std::to_string(int(c.device));
        Tab tab(false, [&] {
            platform::core::UserDefaults::standard().set("fontSystemTextSize", c.systemSize);
            platform::core::UserDefaults::standard().set("fontSliderValue", c.step);
        });
        tab.scene->setEnvironment([&](view::EnvironmentValues& e) { e.dynamicTypeSize = c.device; });
        tab.scene->setSize({393, 1000});
        tab.scene->runUntilIdle();
        const auto* label = tab.scene->findText(about);
        ASSERT_TRUE(label) << where;
        EXPECT_DOUBLE_EQ(view::textLayoutOf(*label)->fontSize, c.labelSize) << where;

        auto images = tab.scene->findAll("Image");
        ASSERT_EQ(images.size(), std::size(icons)) << where;
        Pixels pixels(tab.scene->graph());
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto& [name, ground] = icons[i];
            const view::Rect r = tab.scene->frameOf(images[i]);
            EXPECT_EQ(r.size, (view::Size{32, 32})) << name << ", " << where;
            ASSERT_LT(r.maxY(), 1000) << name << ", " << where;
            EXPECT_TRUE(near(pixels.at(r.minX() + 1.5, r.midY()), ground.r, ground.g, ground.b, 12))
                << name << ", " << where;
            // The rounded corners show the row behind, as just left of the icon does.
            const auto row = pixels.at(r.minX() - 3, r.midY());
            EXPECT_FALSE(near(row, ground.r, ground.g, ground.b, 12)) << name << ", " << where;
            for (auto corner :
                 {pixels.at(r.minX() + 0.5, r.minY() + 0.5), pixels.at(r.maxX() - 0.5, r.maxY() - 0.5)})
                EXPECT_TRUE(near(corner, row.r, row.g, row.b, 12)) << name << ", " << where;
            // Just inside the 32 points on the right, the icon's ground again (below its glyph).
            EXPECT_FALSE(near(pixels.at(r.maxX() - 1.5, r.midY()), row.r, row.g, row.b, 12))
                << name << ", " << where;
        }
    }
}

TEST(SettingsViewTest, SectionHeadersStandOutAtTheHeadlineSizeWhateverTheTextSize) {
    struct Case {
        view::View page;
        std::vector<std::string> headers;
    };
    for (double step : {0.0, 6.0}) {
        testing_support::TempHome home;
        platform::core::ManualMainQueue::installNew();
        platform::core::UserDefaults::standard().set("fontSystemTextSize", false);
        platform::core::UserDefaults::standard().set("fontSliderValue", step);
        const Case cases[] = {
            {SupportView{}, {localizedString("support_contact", "SupportView")}},
            {AboutView{}, {localizedString("about_legal", "AboutView")}},
            {WidgetView{},
             {localizedString("widget_home_screen", "WidgetView"),
              localizedString("widget_lock_screen", "WidgetView"),
              localizedString("widget_help", "WidgetView")}},
            {HomeScreenWidgetCurrentObservationsView{},
             {localizedString("widget_home_screen_small", "WidgetView"),
              localizedString("widget_home_screen_medium", "WidgetView")}},
            {LockScreenWidgetForecastView{}, {localizedString("widget_lock_screen_small", "WidgetView")}},
            {DisplayView{}, {localizedString("display_text_size_title", "DisplayView")}},
        };
        for (const auto& c : cases) {
            Scene scene(c.page, {393, 852});
            scene.runUntilIdle();
            for (const auto& header : c.headers) {
                const auto* text = scene.findText(header);
                ASSERT_TRUE(text) << header;
                EXPECT_EQ(view::textLayoutOf(*text)->fontSize, fontPointSize(view::TextStyle::headline, 3))
                    << header;
                EXPECT_EQ(text->environment().foregroundColor(),
                          view::Color::primary().resolve(view::ColorScheme::light))
                    << header;
            }
        }
    }
}
