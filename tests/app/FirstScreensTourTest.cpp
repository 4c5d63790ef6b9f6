#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/tour/FirstScreensTour.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/sensors/LocationService.h"
#include "platform/view/Pixels.h"
#include "platform/view/TabView.h"
#include "support/ChildProcess.h"
#include "support/DevserverFixture.h"
#include "support/TempHome.h"

namespace {

// Every screen of the tour in the order it writes them, as the run command writes them: against
// the devserver with the sample places, so that the weather tab has three places.
const std::vector<std::string>& tourScreens() {
    static const std::vector<std::string> screens = [] {
        std::vector<std::string> list{
            "onboarding-1",
            "onboarding-2",
            "onboarding-3",
            "onboarding-4",
            "sign-in",
            "sign-in-email",
            "sign-in-email-alert",
            "sign-up",
            "weather",
            "weather-after-whats-new",
            "weather-2",
            "weather-3",
            "weather-menu",
            "weather-forecast-cards",
            "observations-detail",
            "weather-cards-loading",
            "forecast-ten-day",
        };
        // Each instrument and sensor: its tile, its page (with the style section and the edition's
        // sheet where it has an edition) and its information page.
        const std::vector<std::pair<std::string, std::string>> instruments{
            {"thermometer", ""},
            {"barometer", ""},
            {"hygrometer", "odrin"},
            {"anemometer", "brisal"},
            {"pluviometer", "quenta"},
            {"visibility", ""},
            {"air-quality", ""},
            {"sensor-temperature", ""},
            {"sensor-pressure", ""},
            {"sensor-humidity", ""},
            {"sensor-uv", ""},
            {"sensor-sunrise", ""},
            {"sensor-sunset", ""},
            {"sensor-wind", ""},
            {"sensor-rain", ""},
            {"uv-meter", "tessor"},
            {"sun", "sabrel"},
            {"sky", ""},
            {"twilight", ""},
            {"compass", ""},
            {"moon", ""},
            {"photography", ""},
        };
        for (const auto& [name, edition] : instruments) {
            list.push_back(name + "-tile");
            list.push_back(name + "-page");
            if (!edition.empty()) {
                list.push_back(name + "-page-style");
                list.push_back(name + "-" + edition + "-sheet");
            }
            list.push_back(name + "-information");
        }
        list.push_back("clock-tile");
        for (const char* screen : {
                 "places",
                 "places-search",
                 "places-added",
                 "places-edit",
                 "settings",
                 "units",
                 "units-temperature",
                 "settings-source",
                 "settings-source-weatherstack",
                 "settings-source-openweathermap",
                 "settings-source-weatherapi",
                 "settings-widgets",
                 "settings-widgets-home-current",
                 "settings-widgets-home-forecast",
                 "settings-widgets-lock-current",
                 "settings-widgets-lock-forecast",
                 "settings-widgets-help-iphone",
                 "settings-widgets-help-ipad",
                 "settings-app-icon",
                 "settings-support",
                 "settings-support-bug-report",
                 "settings-support-feature-request",
                 "settings-updates",
                 "settings-roadmap",
                 "settings-about",
                 "settings-about-terms",
                 "settings-about-privacy",
                 "settings-signed-in",
                 "account",
                 "account-delete",
                 "account-edit",
                 "reset-password",
                 "reset-password-check",
                 "reset-password-busy",
                 "customizations",
                 "customizations-places",
                 "customizations-places-edit",
                 "customizations-components",
                 "customizations-components-edit",
                 "customizations-text-size",
                 "weather-map-card",
                 "map-page",
                 "map-page-menu",
                 "map-page-temperature",
                 "map-page-precipitation",
                 "map-page-pressure",
                 "map-page-wind",
                 "picker-places",
                 "picker",
                 "picker-search",
                 "picker-alert",
                 "weather-after-add",
             })
            list.push_back(screen);
        return list;
    }();
    return screens;
}

// The files the tour writes: the screens numbered from 1 in their order.
std::vector<std::string> expectedFiles() {
    std::vector<std::string> files;
    for (const auto& screen : tourScreens()) {
        char number[16];
        std::snprintf(number, sizeof number, "%03zu-", files.size() + 1);
        files.push_back(number + screen + ".png");
    }
    return files;
}

std::vector<std::string> pngsIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The bottom `points` of a screen the tour wrote (two pixels a point): where the tab bar is.
Pixels bottomOf(const std::filesystem::path& png, double points) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int strip = int(points * 2);
    cairo_surface_t* bottom = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, strip);
    cairo_t* cr = cairo_create(bottom);
    cairo_set_source_surface(cr, image, 0, strip - height);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return Pixels(bottom, 2);
}

// The file the tour wrote for `screen`, its number first.
std::filesystem::path screenFile(const std::vector<std::filesystem::path>& written,
                                 const std::string& screen) {
    for (const auto& file : written) {
        const std::string name = file.filename().string();
        if (name.substr(name.find('-') + 1) == screen + ".png") return file;
    }
    return {};
}

// Busy loops in child processes, one per four processors (at least two), for as long as the object
// lives: enough to put the tour's timing off, while the other tests that ctest runs beside it keep
// their pace.
class CpuLoad {
  public:
    CpuLoad() {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency() / 4);
        for (unsigned i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            if (pid > 0) children_.push_back(pid);
        }
    }
    ~CpuLoad() {
        for (pid_t& pid : children_) testing_support::endChildProcess(pid);
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

  private:
    std::vector<pid_t> children_;
};

}  // namespace

// A new user's first screens, as the run command writes them on a machine without a display, from
// the onboarding to the component picker's Add: every screen, each once it shows what it is named
// after.
class FirstScreensTourTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        settingsFolder_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                                    ("stratovane-tour-" + std::to_string(getpid())));
        std::filesystem::create_directories(*settingsFolder_);
        devserver_ = new testing_support::DevserverFixture(testing_support::DevserverFixture::Options{
            .dataDir = {}, .extraArgs = {"--sample-places", "--settings-out", settingsFile().string()}});
        devserver_->SetUp();
    }
    static void TearDownTestSuite() {
        delete devserver_;
        devserver_ = nullptr;
        std::filesystem::remove_all(*settingsFolder_);
        delete settingsFolder_;
    }

  protected:
    // The app's settings pointing at the devserver, as the devserver writes them for the run command.
    static std::filesystem::path settingsFile() { return *settingsFolder_ / "settings.json"; }
    static testing_support::DevserverFixture& devserver() { return *devserver_; }

    // A new user's walk on a phone in the light appearance, its screens in `home`'s "screens";
    // `whileOpen` looks at the app before it closes.
    static FirstScreens walk(const testing_support::TempHome& home,
                             const std::function<void(StratovaneApp&)>& whileOpen = {}) {
        platform::core::Settings::useFile(settingsFile().string());
        platform::sensors::LocationService::install(nullptr);
        platform::core::ManualMainQueue::installNew();
        FirstScreens tour;
        {
            StratovaneApp app;
            tour = writeFirstScreens(app, home.path() / "screens", {393, 852},
                                     platform::view::ColorScheme::light);
            if (whileOpen) whileOpen(app);
        }
        platform::core::Settings::useFile("");
        return tour;
    }

  private:
    static std::filesystem::path* settingsFolder_;
    static testing_support::DevserverFixture* devserver_;
};

std::filesystem::path* FirstScreensTourTest::settingsFolder_ = nullptr;
testing_support::DevserverFixture* FirstScreensTourTest::devserver_ = nullptr;

TEST_F(FirstScreensTourTest, WalksEveryScreenFromTheOnboardingToTheComponentPicker) {
    testing_support::TempHome home;
    const FirstScreens tour = walk(home, [](StratovaneApp& app) {
        EXPECT_TRUE(app.store->laterLogin.get()) << "the signed-in screens changed the stored sign-in";
        EXPECT_FALSE(app.store->emailLogin.get());
    });
    EXPECT_EQ(tour.stopped, "");
    std::vector<std::string> names;
    for (const auto& f : tour.written) names.push_back(f.filename().string());
    EXPECT_EQ(names, expectedFiles());
    EXPECT_EQ(pngsIn(home.path() / "screens"), expectedFiles());
    EXPECT_GT(platform::core::UserDefaults::standard().integer("id_user"), 0);  // the account-less user
    // The settings tab of a signed-in user is drawn in the app's tab bar, as the tab of the user
    // without an account is: the same list rows behind the same bar.
    const auto bars = difference(
        bottomOf(screenFile(tour.written, "settings"), platform::view::tabs::kTabBarHeight),
        bottomOf(screenFile(tour.written, "settings-signed-in"), platform::view::tabs::kTabBarHeight));
    EXPECT_LT(bars.shareBeyond, 0.001) << "largest difference " << bars.largest;
}

// The run command's own program, built for release, on a machine busy with other work: the same
// screens, and the tour's end says how many and where.
TEST_F(FirstScreensTourTest, TheReleaseProgramWritesTheSameScreensOnABusyMachine) {
    const char* release = std::getenv("STRATOVANE_RELEASE_BUILD");
    ASSERT_TRUE(release) << "STRATOVANE_RELEASE_BUILD names no release build: build one with cmake -S . -B "
                            "build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATOVANE_TESTS=OFF "
                            "&& cmake --build build/release --target stratovane, and export "
                            "STRATOVANE_RELEASE_BUILD=$PWD/build/release (scripts/test does both)";
    testing_support::TempHome home;
    const auto screens = home.path() / "screens";
    std::string command = "STRATOVANE_HOME='" + home.path().string() + "' STRATOVANE_SETTINGS='" +
                          settingsFile().string() + "' '" + release +
                          "/stratovane' --headless --screenshots '" + screens.string() + "' 2>&1";
    std::string output;
    int status = 0;
    {
        CpuLoad load;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        status = pclose(pipe);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_EQ(pngsIn(screens), expectedFiles());
    const std::string closing =
        "first screens: wrote " + std::to_string(tourScreens().size()) + " screens to " + screens.string();
    EXPECT_NE(output.find(closing), std::string::npos) << closing;
}

// The device's position never comes when its lookup fails: the weather tab's pages are shot
// without the device's weather, and the tour goes on to its end.
TEST_F(FirstScreensTourTest, WalksEveryScreenWhenTheDevicesPositionIsNotFound) {
    ASSERT_TRUE(devserver().setFault({.path = "/reverse", .status = 500}));
    testing_support::TempHome home;
    const FirstScreens tour = walk(home);
    devserver().clearFaults();
    EXPECT_EQ(tour.stopped, "");
    EXPECT_EQ(pngsIn(home.path() / "screens"), expectedFiles());
}

// A tour that cannot reach a screen says which one and fails: here the app has no backend, so the
// sign-in without an account gets no answer and nothing after the sign-in screen is written.
TEST_F(FirstScreensTourTest, StopsLoudlyNamingTheScreenItCouldNotReach) {
    testing_support::TempHome home;
    platform::core::Settings::useFile(settingsFile().string());
    platform::core::Settings::set("BACKEND_BASE_URL", "http://127.0.0.1:9/");
    platform::sensors::LocationService::install(nullptr);
    platform::core::ManualMainQueue::installNew();
    FirstScreens tour;
    {
        StratovaneApp app;
        tour = writeFirstScreens(app, home.path() / "screens", {393, 852}, platform::view::ColorScheme::light,
                                 5);
    }
    platform::core::Settings::useFile("");
    EXPECT_NE(tour.stopped.find("\"weather\""), std::string::npos) << tour.stopped;
    ASSERT_FALSE(tour.written.empty());
    EXPECT_EQ(tour.written.back().filename().string(), "008-sign-up.png");
}

// A home with ten saved places, as the start-up benchmark makes one: the tour reaches every
// screen there too (the place it adds from the search is one not saved yet), each place's page
// of the weather tab among them.
class FirstScreensTourTenPlacesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver_ =
            std::make_unique<testing_support::DevserverFixture>(testing_support::DevserverFixture::Options{
                .dataDir = {},
                .extraArgs = {"--saved-places", "10", "--settings-out",
                              (home_.path() / "settings.json").string()}});
        devserver_->SetUp();
    }
    testing_support::TempHome home_;
    std::unique_ptr<testing_support::DevserverFixture> devserver_;
};

TEST_F(FirstScreensTourTenPlacesTest, WalksEveryScreenFromAHomeWithTenSavedPlaces) {
    platform::core::Settings::useFile((home_.path() / "settings.json").string());
    platform::sensors::LocationService::install(nullptr);
    platform::core::ManualMainQueue::installNew();
    FirstScreens tour;
    {
        StratovaneApp app;
        tour =
            writeFirstScreens(app, home_.path() / "screens", {393, 852}, platform::view::ColorScheme::light);
    }
    platform::core::Settings::useFile("");
    EXPECT_EQ(tour.stopped, "");
    // The screens without their numbers: those of three places, and a page for each of the others.
    auto unnumbered = [](std::vector<std::string> files) {
        for (auto& f : files) f = f.substr(f.find('-') + 1);
        std::sort(files.begin(), files.end());
        return files;
    };
    std::vector<std::string> written;
    for (const auto& f : tour.written) written.push_back(f.filename().string());
    std::vector<std::string> expected = unnumbered(expectedFiles());
    for (int place = 4; place <= 11; ++place) expected.push_back("weather-" + std::to_string(place) + ".png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unnumbered(written), expected);
}
