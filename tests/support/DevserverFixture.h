#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fault for the devserver's control endpoint; see tools/devserver/ControlService.h.
struct DevserverFault {
    std::string path{};  // "/current", or a prefix ending in "*": "/map/*"
    int delayMs = 0;
    int status = 0;
    std::string body{};  // "malformed", "truncated", "html", "empty_object" or a literal body
    std::string wrongTypeField{};
    bool dropConnection = false;
    int count = 0;      // 0: until cleared or reset
    bool hold = false;  // the reply waits until releaseHeld(path), a clear or a reset
};

// One HTTP exchange with the devserver. `error` is set when the transfer
// itself failed (connection refused or dropped); `status` is then 0.
struct DevserverReply {
    long status = 0;
    std::string contentType;
    std::string body;
    std::string error;
};

// Runs the built stratovane-devserver on a free loopback port with the control
// endpoint, a temporary data folder and a request log, for one test program
// (as a GoogleTest environment) or one suite (see DevserverSuite below).
// Test folders that use it name "stratovane-devserver" in a DEPENDS file.
class DevserverFixture : public ::testing::Environment {
  public:
    struct Options {
        std::filesystem::path dataDir;       // empty: a fresh temporary folder, removed afterwards
        std::vector<std::string> extraArgs;  // e.g. {"--now", "2024-06-21T12:00:00Z"}
    };

    DevserverFixture();
    explicit DevserverFixture(Options options);
    ~DevserverFixture() override;

    void SetUp() override;     // starts it; a failure to start fails the test
    void TearDown() override;  // SIGTERM, then waits for it to end

    bool start();
    void stop();
    bool restart();  // same data folder, same options, a new port
    bool running() const { return pid_ > 0; }
    // How the last run ended: the exit code, 128 + the signal that ended it, or -1 while none has ended.
    int lastExitCode() const { return lastExitCode_; }

    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"
    int port() const { return port_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& logFile() const { return logFile_; }
    // The app's settings for this server, as it writes them for the run command (its services,
    // the simulated sensors): for `platform::core::Settings::useFile`.
    std::filesystem::path settingsFile() const { return root_ / "settings.json"; }
    static std::filesystem::path binary();

    bool setFault(const DevserverFault& fault);
    bool clearFaults();
    // Lets go of the requests held by the fault set for `path` (and of those it takes later).
    bool releaseHeld(const std::string& path);
    bool reset();  // faults and backend state
    // The force-upgrade entry of the layout replies until the next reset (default "1.0", build 1).
    bool setForceUpgrade(const std::string& version, long long build);
    std::string requestLog() const;  // the whole log so far

    // Requests under baseUrl(): `target` is the path and query without the leading "/".
    DevserverReply get(const std::string& target) const;
    DevserverReply post(const std::string& target, const std::string& body,
                        const std::string& contentType = "application/x-www-form-urlencoded") const;

  private:
    DevserverReply exchange(const std::string& method, const std::string& target, const std::string& body,
                            const std::string& contentType) const;

    Options options_;
    std::filesystem::path root_;  // temporary folder holding the log (and the data unless given)
    std::filesystem::path dataDir_;
    std::filesystem::path logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
    int lastExitCode_ = -1;
};

// A suite whose tests share one devserver, started before the first test and
// stopped after the last.
class DevserverSuite : public ::testing::Test {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

  protected:
    static DevserverFixture& devserver();

  private:
    static DevserverFixture* shared_;
};

}  // namespace testing_support
