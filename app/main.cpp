// The Stratovane program: the app in a phone-sized window, or headless to
// write its first screen as a PNG.
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/AppDelegate.h"
#include "app/AppOptions.h"
#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "app/tour/FirstScreensTour.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/Device.h"
#include "platform/system/Application.h"
#include "state/IconNames.h"

namespace {

using platform::view::ColorScheme;
using platform::view::EnvironmentValues;

platform::view::Size deviceSize(const std::string& device) {
    return device == "ipad" ? platform::view::Size{820, 1180} : platform::view::Size{393, 852};
}

ColorScheme colorScheme(const AppOptions& options) {
    if (options.appearance) return *options.appearance == "dark" ? ColorScheme::dark : ColorScheme::light;
    const char* theme = std::getenv("GTK_THEME");
    return theme && std::string(theme).find(":dark") != std::string::npos ? ColorScheme::dark
                                                                          : ColorScheme::light;
}

// Runs the main loop until nothing has been due for a while, so that start-up
// work, frames and quick replies have landed.
void runUntilSettled() {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::seconds(3);
    auto quietSince = clock::now();
    while (clock::now() < deadline) {
        if (g_main_context_iteration(nullptr, FALSE)) {
            quietSince = clock::now();
        } else if (clock::now() - quietSince > std::chrono::milliseconds(400)) {
            return;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

// One running app per user: a second start hands its URLs to the first and ends.
struct SingleInstance {
    GApplication* application = nullptr;
    bool isRemote = false;
    std::function<void(const std::string&)> onOpen;

    explicit SingleInstance(std::function<void(const std::string&)> open) : onOpen(std::move(open)) {
        application = g_application_new("com.quillmoss.Stratovane", G_APPLICATION_HANDLES_OPEN);
        g_signal_connect(application, "open", G_CALLBACK(&SingleInstance::opened), this);
        GError* error = nullptr;
        if (!g_application_register(application, nullptr, &error)) {
            // No session bus: run on our own.
            if (error) g_error_free(error);
            return;
        }
        isRemote = g_application_get_is_remote(application);
    }
    ~SingleInstance() { g_object_unref(application); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    void open(const std::vector<std::string>& urls) {
        std::vector<GFile*> files;
        for (const auto& url : urls) files.push_back(g_file_new_for_uri(url.c_str()));
        if (!files.empty()) g_application_open(application, files.data(), static_cast<int>(files.size()), "");
        for (auto* f : files) g_object_unref(f);
        // The hand-over is a message on the session bus that is sent from GLib's own thread:
        // the program must not end before it is out, or the running app never hears of it.
        if (GDBusConnection* bus = g_application_get_dbus_connection(application))
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }

    static void opened(GApplication*, GFile** files, int count, const char*, gpointer data) {
        auto* self = static_cast<SingleInstance*>(data);
        for (int i = 0; i < count; ++i) {
            char* uri = g_file_get_uri(files[i]);
            if (uri && self->onOpen) self->onOpen(uri);
            g_free(uri);
        }
    }
};

// The window's icon is the app icon in use, and follows a change in the icon picker.
void followAppIcon(platform::host::WindowHost& window, platform::system::Application& application) {
    auto apply = [&window](const std::optional<std::string>& name) {
        window.setIcon(name.value_or("AppIcon"));
    };
    apply(application.alternateIconName());
    application.onIconChange = apply;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of 128 KB and more come from the system and go back to it once freed (the parser's
    // buffers for a long reply, kept rasters). Left to itself, glibc raises that bound to the
    // largest block freed so far, and what later blocks of that size leave in the heap stays.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto options = AppOptions::parse(arguments);
    if (!options.error.empty()) {
        if (options.error != "help") std::fprintf(stderr, "stratovane: %s\n", options.error.c_str());
        std::fputs(AppOptions::usage(), stderr);
        return options.error == "help" ? 0 : 2;
    }
    if (options.language) platform::core::Localization::shared().setLanguage(*options.language);
    platform::sensors::Device::setUserInterfaceIdiom(options.device == "ipad"
                                                         ? platform::sensors::UserInterfaceIdiom::pad
                                                         : platform::sensors::UserInterfaceIdiom::phone);
    // The tour of the first screens drives the app on a manual queue, frame by frame.
    const bool tour = options.headless && !options.screenshots.empty();
    std::shared_ptr<platform::core::ManualMainQueue> tourQueue;
    if (tour)
        tourQueue = platform::core::ManualMainQueue::installNew();
    else
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());

    // The application and its delegate come first, as the platform creates them at launch.
    auto application =
        std::make_shared<platform::system::DesktopApplication>(IconNames::declaredAlternateIcons());
    platform::system::Application::install(application);
    StratovaneApp app;
    auto delegate = std::make_shared<AppDelegate>();
    application->setDelegate(delegate);

    const auto size = deviceSize(options.device);
    const auto scheme = colorScheme(options);
    auto setAppearance = [scheme](EnvironmentValues& e) { e.colorScheme = scheme; };

    if (tour) {
        delegate->didFinishLaunching();
        for (const auto& url : options.urls) app.handleOpenURL(url);
        const FirstScreens tour = writeFirstScreens(app, options.screenshots, size, scheme);
        for (const auto& file : tour.written) std::printf("wrote %s\n", file.c_str());
        std::printf("first screens: wrote %zu screens to %s\n", tour.written.size(),
                    options.screenshots.c_str());
        std::fflush(stdout);
        if (!tour.stopped.empty()) {
            std::fprintf(stderr, "stratovane: %s\n", tour.stopped.c_str());
            return 1;
        }
        return 0;
    }
    if (options.headless) {
        delegate->didFinishLaunching();
        for (const auto& url : options.urls) app.handleOpenURL(url);
        platform::host::HeadlessHost host(windowContent(app), size, 2);
        host.graph().setEnvironment(setAppearance);
        runUntilSettled();
        host.update();
        return host.writePNG(options.screenshot) ? 0 : 1;
    }

    // The window smoke test runs beside other windows of the same test run: no hand-over there.
    const char* smoke = std::getenv("STRATOVANE_SMOKE_TEST");
    const bool smokeTest = smoke && std::string(smoke) == "1";
    std::optional<SingleInstance> instance;
    if (!smokeTest) instance.emplace([&app](const std::string& url) { app.handleOpenURL(url); });
    if (instance && instance->isRemote) {
        instance->open(options.urls);
        return 0;
    }
    if (!platform::host::WindowHost::displayAvailable()) {
        std::fputs("stratovane: no display to open a window on; try --headless --screenshot FILE\n", stderr);
        return 1;
    }
    delegate->didFinishLaunching();
    for (const auto& url : options.urls) app.handleOpenURL(url);

    platform::host::WindowHost window(windowContent(app), {"Stratovane", size});
    window.graph().setEnvironment(setAppearance);
    followAppIcon(window, *application);
    window.show();
    // STRATOVANE_SMOKE_TEST=1: report the first drawn frame and quit (the window smoke test).
    if (smokeTest) {
        auto poll = platform::core::MainQueue::main().scheduleRepeating(0.05, [&window] {
            if (window.framesDrawn() > 0 && window.isOpen()) {
                std::printf("first frame drawn\n");
                std::fflush(stdout);
                window.close();
            }
        });
        window.run();
        return 0;
    }
    window.run();
    return 0;
}
