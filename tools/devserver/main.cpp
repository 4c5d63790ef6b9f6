// stratovane-devserver: the app's backend, Weatherstack, WeatherAPI and the
// weather tiles, on 127.0.0.1, with deterministic weather and a SQLite store.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/ControlService.h"
#include "tools/devserver/InformationPageService.h"
#include "tools/devserver/MapPageService.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/ServerOptions.h"
#include "tools/devserver/SettingsFile.h"
#include "tools/devserver/astro/AstroService.h"
#include "tools/devserver/backend/BackendService.h"
#include "tools/devserver/geocode/NominatimService.h"
#include "tools/devserver/http/FaultTable.h"
#include "tools/devserver/http/HttpFrame.h"
#include "tools/devserver/http/RequestLog.h"
#include "tools/devserver/identity/IdentityProviderService.h"
#include "tools/devserver/tiles/TileService.h"
#include "tools/devserver/weather/WeatherApiService.h"
#include "tools/devserver/weather/WeatherstackService.h"

namespace {

std::string makeTempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stratovane-devserver-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return "";
    return buffer.data();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = devserver::ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "stratovane-devserver: " << error << "\n" << devserver::ServerOptions::usage();
        return 2;
    }
    devserver::ServerOptions options = *parsed;

    // SIGTERM and SIGINT are taken by one waiting thread, which stops the server.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    bool ownDataDir = options.dataDir.empty();
    if (ownDataDir) options.dataDir = makeTempDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (options.dataDir.empty() || !std::filesystem::is_directory(options.dataDir)) {
        std::cerr << "stratovane-devserver: cannot use the data folder " << options.dataDir << "\n";
        return 1;
    }
    if (options.now) devserver::ServerClock::fix(*options.now);

    devserver::RequestLog log;
    if (!options.logFile.empty() && !log.open(options.logFile)) {
        std::cerr << "stratovane-devserver: cannot open the log file " << options.logFile << "\n";
        return 1;
    }

    devserver::Router router;
    devserver::FaultTable faults;
    devserver::BackendService backend(options.dataDir, options.samplePlaces);
    backend.registerRoutes(router);
    devserver::WeatherstackService weatherstack(options.keys.weatherstack);
    weatherstack.registerRoutes(router);
    devserver::WeatherApiService weatherapi(options.keys.weatherapi);
    weatherapi.registerRoutes(router);
    devserver::AstroService astro;
    astro.registerRoutes(router);
    devserver::TileService tiles(options.keys.openweathermap,
                                 {options.keys.mapToken, options.keys.publicMapToken});
    tiles.registerRoutes(router);
    devserver::MapPageService mapPage;
    mapPage.registerRoutes(router);
    devserver::NominatimService nominatim;
    nominatim.registerRoutes(router);
    devserver::InformationPageService informationPages;
    informationPages.registerRoutes(router);
    devserver::IdentityProviderService identity(options.keys.signInClient);
    identity.registerRoutes(router);
    devserver::ControlService control(
        faults,
        [&backend, &identity, &log] {
            backend.reset();
            identity.reset();
            log.clear();
        },
        [&backend](const std::string& version, std::int64_t build) {
            backend.setForceUpgrade(version, build);
        });
    if (options.control) control.registerRoutes(router);

    devserver::HttpFrame frame(router, faults, log);
    int port = frame.bind(options.port);
    if (port <= 0) {
        std::cerr << "stratovane-devserver: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }

    identity.setOrigin("http://127.0.0.1:" + std::to_string(port));

    if (!options.settingsOut.empty() &&
        !devserver::SettingsFile::write(options.settingsOut, port, options.keys)) {
        std::cerr << "stratovane-devserver: cannot write the settings file " << options.settingsOut << "\n";
        return 1;
    }

    std::atomic<bool> signalled{false};
    std::thread signalWaiter([&frame, &signalled, signals] {
        int received = 0;
        sigwait(&signals, &received);
        if (received != SIGUSR1) signalled = true;
        frame.stop();
    });

    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    bool served = frame.run();

    kill(getpid(), SIGUSR1);  // wakes the waiter when the server ended on its own
    signalWaiter.join();
    if (ownDataDir) std::filesystem::remove_all(options.dataDir, ec);
    return served || signalled ? 0 : 1;
}
