#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgetkit/host/Plugin.h"
#include "platform/widgetkit/host/URLHandOver.h"
#include "platform/widgetkit/host/WidgetHost.h"
#include "support/AppLanguage.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"

namespace {

using platform::widgetkit::WidgetFamily;
using platform::widgetkit::host::WidgetHost;

const std::filesystem::path kPlugins = STRATOVANE_PLUGIN_DIR;

class WidgetHostTest : public testing_support::DevserverSuite {
  protected:
    void SetUp() override {
        devserver().reset();
        queue = platform::core::ManualMainQueue::installNew();
        platform::core::Clock::pin(platform::core::Date{1'800'000'000});
        settingsFile = home.path() / "settings.json";
        std::ofstream(settingsFile)
            << R"({"WEATHERSTACK_BASE_URL": ")" << devserver().baseUrl()
            << R"(", "WEATHERSTACK_KEY": "devserver-weatherstack-key", "SENSORS": "simulated",
                                    "GEOCODER_BASE_URL": ")"
            << devserver().baseUrl().substr(0, devserver().baseUrl().size() - 1) << R"("})";
        setenv("STRATOVANE_SETTINGS", settingsFile.c_str(), 1);
        auto& store = platform::core::UserDefaults::suite("group.com.quillmoss.Stratovane");
        store.set("location_id", std::vector<std::string>{"7", "12", "13"});
        store.set("location_name", std::vector<std::string>{"Current position", "Roma", "Zürich"});
        store.set("location_latitude", std::vector<std::string>{"0", "41.9", "47.4"});
        store.set("location_longitude", std::vector<std::string>{"0", "12.5", "8.5"});
        store.set("current_location_id", "7");
    }
    void TearDown() override {
        platform::core::Clock::unpin();
        unsetenv("STRATOVANE_SETTINGS");
    }

    std::unique_ptr<WidgetHost> makeHost(const std::string& language = "en") {
        auto host = std::make_unique<WidgetHost>(
            WidgetHost::Options{kPlugins / "StratovaneWidgetExtension.so", kPlugins / "StratovaneIntent.so",
                                language, 120, true});
        EXPECT_TRUE(host->load());
        queue->runUntilIdle();  // the location managers' first reports
        return host;
    }

    // Drives the main queue until `done` holds. The timelines' loads are real HTTP on workers,
    // whose answers come to the queue: between drains the test waits for the next of them.
    void waitFor(const std::function<bool()>& done) {
        for (;;) {
            queue->runUntilIdle();
            if (done()) return;
            queue->waitUntilDue();
        }
    }

    testing_support::TempHome home;
    std::filesystem::path settingsFile;
    std::shared_ptr<platform::core::ManualMainQueue> queue;
};

TEST_F(WidgetHostTest, LoadsBothPluginsWithTheirKindsInOrder) {
    const std::filesystem::path hostResources = platform::core::Bundle::main().resourceFolder();
    auto host = makeHost();
    ASSERT_EQ(host->kinds().size(), 2u);
    EXPECT_EQ(host->kinds()[0].kind, "CurrentWidget");
    EXPECT_EQ(host->kinds()[0].families,
              (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::systemMedium,
                                         WidgetFamily::accessoryCircular}));
    EXPECT_EQ(host->kinds()[1].kind, "ForecastWidget");
    EXPECT_EQ(host->kinds()[1].families,
              (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::accessoryCircular}));
    EXPECT_EQ(host->kinds()[0].intentClass, "ConfigurationIntent");
    EXPECT_NE(host->kinds()[0].displayName, "current_widget");  // looked up in the plug-in's own table
    // The plug-ins' singletons are their own: the host's main queue and bundle are as they were.
    EXPECT_EQ(platform::core::MainQueue::installed(), queue);
    EXPECT_EQ(platform::core::Bundle::main().resourceFolder(), hostResources);
}

TEST_F(WidgetHostTest, APluginOfAnotherVersionIsRefusedWithOneLine) {
    platform::core::Console::Capture lines;
    StratovaneHostServices services{};
    services.abi_version = STRATOVANE_PLUGIN_ABI_VERSION;
    EXPECT_FALSE(platform::widgetkit::host::Plugin::load(OTHER_VERSION_PLUGIN, &services));
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_NE(lines.lines()[0].find("not a plug-in of version 1"), std::string::npos);
}

TEST_F(WidgetHostTest, APluginExportsItsEntryAlone) {
    for (const char* name : {"StratovaneWidgetExtension.so", "StratovaneIntent.so"}) {
        const std::string command = "nm -D --defined-only " + (kPlugins / name).string();
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::vector<std::string> symbols;
        char line[512];
        while (fgets(line, sizeof line, pipe)) {
            std::string text(line);
            symbols.push_back(text.substr(text.rfind(' ') + 1, text.find('\n') - text.rfind(' ') - 1));
        }
        pclose(pipe);
        EXPECT_EQ(symbols, std::vector<std::string>{"stratovane_plugin_v1"}) << name;
    }
}

TEST_F(WidgetHostTest, PlacementTimelinesAndTheirReloadDates) {
    auto host = makeHost();
    const std::string id = host->addInstance("ForecastWidget", WidgetFamily::systemSmall);
    const WidgetHost::Instance* instance = host->instance(id);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->placeName, "Current position");  // the intents plug-in's default
    EXPECT_NE(instance->configuration.find("\"identifier\":\"7\""), std::string::npos);
    EXPECT_EQ(instance->timelinesRequested, 1);

    queue->advance(1);
    waitFor([&] { return host->instance(id)->timelinesReceived == 1; });
    instance = host->instance(id);
    ASSERT_TRUE(instance->reloadDate);
    EXPECT_EQ(*instance->reloadDate, platform::core::Date{1'800'000'001 + 1800});

    // The face is drawn from the entry and carries the widget's link.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 158, 158);
    cairo_t* cr = cairo_create(surface);
    EXPECT_EQ(host->drawFace(*instance, cr, 1, false), "com.quillmoss.Stratovane://load_widget");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    queue->advance(1799);
    EXPECT_EQ(host->instance(id)->timelinesRequested, 1);  // not before the date
    queue->advance(1);
    EXPECT_EQ(host->instance(id)->timelinesRequested, 2);
    queue->advance(1);
    waitFor([&] { return host->instance(id)->timelinesReceived == 2; });

    // An edit asks for a new timeline with the new place; the file keeps it.
    auto options = host->options("ForecastWidget");
    ASSERT_EQ(options.size(), 3u);
    host->editInstance(id, options[1]);
    EXPECT_EQ(host->instance(id)->timelinesRequested, 3);
    EXPECT_EQ(host->instance(id)->placeName, "Roma");
    std::ifstream kept(host->instancesFile());
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Roma"), std::string::npos);
    queue->advance(1);
    waitFor([&] { return host->instance(id)->timelinesReceived == 3; });
}

TEST_F(WidgetHostTest, ABurstOfReloadsAsksOncePerInstance) {
    auto host = makeHost();
    const std::string a = host->addInstance("CurrentWidget", WidgetFamily::systemMedium);
    const std::string b = host->addInstance("ForecastWidget", WidgetFamily::accessoryCircular);
    queue->advance(1);
    waitFor([&] {
        return host->instance(a)->timelinesReceived == 1 && host->instance(b)->timelinesReceived == 1;
    });
    for (int i = 0; i < 5; ++i) host->reloadAllTimelines();
    queue->runUntilIdle();
    EXPECT_EQ(host->instance(a)->timelinesRequested, 2);
    EXPECT_EQ(host->instance(b)->timelinesRequested, 2);
    // A reload while a request is out waits for its answer, then asks once more.
    host->reloadAllTimelines();
    host->reloadAllTimelines();
    queue->runUntilIdle();
    EXPECT_EQ(host->instance(a)->timelinesRequested, 2);
    EXPECT_TRUE(host->instance(a)->reloadWaiting);
    queue->advance(1);
    waitFor([&] {
        return host->instance(a)->timelinesReceived == 2 && host->instance(b)->timelinesReceived == 2;
    });
    EXPECT_EQ(host->instance(a)->timelinesRequested, 3);
    EXPECT_EQ(host->instance(b)->timelinesRequested, 3);
    queue->advance(1);
    waitFor([&] {
        return host->instance(a)->timelinesReceived == 3 && host->instance(b)->timelinesReceived == 3;
    });
}

TEST_F(WidgetHostTest, KeptWidgetsComeBackAtStart) {
    {
        auto host = makeHost();
        host->addInstance("CurrentWidget", WidgetFamily::systemSmall);
        queue->advance(1);
        waitFor([&] { return host->instances().front().timelinesReceived == 1; });
    }
    auto host = makeHost();
    host->start();
    ASSERT_EQ(host->instances().size(), 1u);
    EXPECT_EQ(host->instances().front().kind, "CurrentWidget");
    EXPECT_EQ(host->instances().front().timelinesRequested, 1);
    queue->advance(1);
    waitFor([&] { return host->instances().front().timelinesReceived == 1; });
}

TEST_F(WidgetHostTest, ATapHandsTheLinkToTheAppProgram) {
    // The app program stands in for the app: it writes the link it was started with into a pipe,
    // which the test reads to its end.
    const std::filesystem::path record = home.path() / "opened";
    ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
    const std::filesystem::path program = home.path() / "app.sh";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" > " << record.string() << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    platform::core::Settings::set("APP_PROGRAM", program.string());
    ASSERT_TRUE(platform::widgetkit::host::handOverURL("com.quillmoss.Stratovane://load_widget", false));
    std::ifstream in(record);  // opens once the program opens its end
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "com.quillmoss.Stratovane://load_widget");
    platform::core::Settings::set("APP_PROGRAM", "");
}

}  // namespace

#include "platform/core/Locale.h"
#include "platform/core/Localization.h"
#include "platform/view/testing/Scene.h"
#include "platform/widgetkit/host/WidgetHostView.h"
#include "support/WholeTexts.h"

namespace {

// The window: add from the gallery, choose a place on the sheet, tap the face.
TEST_F(WidgetHostTest, TheWindowAddsEditsAndHandsOverTaps) {
    std::shared_ptr<WidgetHost> host = makeHost();
    auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
    std::vector<std::string> opened;
    model->openURL = [&](const std::string& url) { opened.push_back(url); };
    platform::view::testing::Scene scene(
        platform::view::View(platform::widgetkit::host::WidgetHostView{model}), {420, 2400});
    scene.runUntilIdle();
    EXPECT_FALSE(scene.findIdentifier("add.ForecastWidget.systemMedium"));  // not a family it declares
    const auto* add = scene.findIdentifier("add.ForecastWidget.systemSmall");
    ASSERT_TRUE(add);
    scene.tap(add);
    scene.runUntilIdle();
    ASSERT_EQ(host->instances().size(), 1u);
    const std::string id = host->instances().front().id;
    EXPECT_EQ(host->instances().front().placeName, "Current position");

    scene.tap(scene.findIdentifier("edit." + id));
    scene.runUntilIdle();
    const auto* roma = scene.findIdentifier("place.Roma");
    ASSERT_TRUE(roma) << scene.dump();
    scene.tap(roma);
    scene.runUntilIdle();
    EXPECT_EQ(host->instance(id)->placeName, "Roma");

    scene.tap(scene.findIdentifier("face." + id));
    EXPECT_EQ(opened, std::vector<std::string>{"com.quillmoss.Stratovane://load_widget"});
    // The placement's timeline, then the edit's, which waited for it.
    queue->advance(1);
    waitFor([&] { return host->instance(id)->timelinesReceived == 1; });
    EXPECT_EQ(host->instance(id)->timelinesRequested, 2);
    queue->advance(1);
    waitFor([&] { return host->instance(id)->timelinesReceived == 2; });
}

// Under every placed face, round ones too, the place's name and the buttons show whole in every
// language, at the default and the largest text size.
TEST_F(WidgetHostTest, ThePlacedWidgetsCaptionsShowWholeInEveryLanguage) {
    std::shared_ptr<WidgetHost> host = makeHost();
    for (const WidgetHost::Kind& kind : host->kinds())
        for (WidgetFamily family : kind.families) host->addInstance(kind.kind, family);
    auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
    for (const char* language : {"en", "it", "es", "fr", "de"}) {
        platform::core::Localization::shared().setLanguage(language);
        for (const auto size :
             {platform::view::DynamicTypeSize::large, platform::view::DynamicTypeSize::xxxLarge}) {
            SCOPED_TRACE(std::string(language) + " at size " + std::to_string(int(size)));
            platform::view::testing::Scene scene(
                platform::view::View(platform::widgetkit::host::WidgetHostView{model}), {420, 3200});
            scene.setEnvironment([size](platform::view::EnvironmentValues& e) { e.dynamicTypeSize = size; });
            scene.runUntilIdle();
            ASSERT_TRUE(scene.findText(platform::view::platformText("widgets_host_remove")));
            EXPECT_EQ(testing_support::brokenTexts(scene), std::vector<std::string>{});
        }
    }
    platform::core::Localization::shared().setLanguage("");
}

}  // namespace

namespace {

// On a machine in C.UTF-8 the host given a language speaks it, in its own words and its dates.
TEST_F(WidgetHostTest, TheHostSpeaksTheLanguageItIsGiven) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Add"}, {"it", "Aggiungi"}, {"es", "Añadir"}, {"fr", "Ajouter"}, {"de", "Hinzufügen"},
    };
    for (const auto& [language, add] : cases) {
        SCOPED_TRACE(language);
        testing_support::AppLanguage machine("");
        auto host = std::make_shared<WidgetHost>(
            WidgetHost::Options{kPlugins / "StratovaneWidgetExtension.so", kPlugins / "StratovaneIntent.so",
                                language, 120, false});
        ASSERT_TRUE(host->load());
        queue->runUntilIdle();
        EXPECT_EQ(platform::core::Locale::current().languageCode(), language);
        auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
        platform::view::testing::Scene scene(
            platform::view::View(platform::widgetkit::host::WidgetHostView{model}), {420, 1600});
        scene.runUntilIdle();
        EXPECT_TRUE(scene.findText(add));
    }
}

// The rows of the open sheet that carry the tick, by their identifiers.
std::vector<std::string> tickedRows(const platform::view::testing::Scene& scene) {
    std::vector<std::string> ticked;
    for (const platform::view::Node* image : scene.findAll("Image"))
        for (const platform::view::Node* n = image; n; n = n->parent())
            if (auto id = n->element().accessibilityIdentifier(); id && id->starts_with("place.")) {
                ticked.push_back(*id);
                break;
            }
    return ticked;
}

// A widget placed while the store named the device position in English goes on following that
// entry once the app has written the store in the host's language: the caption under it reads the
// entry as the sheet lists it now, and the sheet ticks that entry.
TEST_F(WidgetHostTest, TheDevicePositionsCaptionAndTickFollowTheEntryInEveryLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Current position"},  {"it", "Posizione attuale"},  {"es", "Posición actual"},
        {"fr", "Position actuelle"}, {"de", "Aktueller Standort"},
    };
    auto& store = platform::core::UserDefaults::suite("group.com.quillmoss.Stratovane");
    for (const auto& [language, devicePosition] : cases) {
        SCOPED_TRACE(language);
        testing_support::AppLanguage machine("");
        std::filesystem::remove(home.path() / "widgets" / "instances.json");
        store.set("location_name", std::vector<std::string>{"Current position", "Roma", "Zürich"});
        std::string id = makeHost(language)->addInstance("CurrentWidget", WidgetFamily::systemSmall);
        store.set("location_name", std::vector<std::string>{devicePosition, "Roma", "Zürich"});

        std::shared_ptr<WidgetHost> host = makeHost(language);
        host->start();
        auto model = std::make_shared<platform::widgetkit::host::WidgetHostModel>(host);
        platform::view::testing::Scene scene(
            platform::view::View(platform::widgetkit::host::WidgetHostView{model}), {420, 3200});
        scene.runUntilIdle();
        EXPECT_TRUE(scene.findText(devicePosition)) << scene.dump();
        if (std::string(language) != "en") {
            EXPECT_FALSE(scene.findText("Current position"));
        }

        scene.tap(scene.findIdentifier("edit." + id));
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findIdentifier("place." + std::string(devicePosition))) << scene.dump();
        EXPECT_EQ(tickedRows(scene), std::vector<std::string>{"place." + std::string(devicePosition)});
    }
}

// A request left unanswered past the watchdog is given up; its answer, when it comes, is dropped.
TEST_F(WidgetHostTest, TheWatchdogGivesUpAnUnansweredRequest) {
    WidgetHost host(WidgetHost::Options{kPlugins / "StratovaneWidgetExtension.so",
                                        kPlugins / "StratovaneIntent.so", "en", 0.5, true});
    ASSERT_TRUE(host.load());
    queue->runUntilIdle();
    platform::core::Console::Capture lines;
    const std::string id = host.addInstance("CurrentWidget", WidgetFamily::systemSmall);
    queue->advance(0.5);  // the timeline still waits for its second
    EXPECT_FALSE(host.instance(id)->outstanding);
    EXPECT_TRUE(lines.contains("had no timeline within"));
    host.reloadAllTimelines();
    queue->runUntilIdle();
    EXPECT_EQ(host.instance(id)->timelinesRequested, 2);
    queue->advance(0.5);  // both timelines' waits are over; the second's watchdog too
    queue->advance(0.5);
    // Both answers come and are late: neither is shown.
    waitFor([&] { return host.instance(id)->timelinesDropped + host.instance(id)->timelinesReceived == 2; });
    EXPECT_EQ(host.instance(id)->timelinesDropped, 2);
    EXPECT_EQ(host.instance(id)->timelinesReceived, 0);
    EXPECT_FALSE(host.instance(id)->entry);
}

}  // namespace
