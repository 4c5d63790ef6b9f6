#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/ManualMainQueue.h"
#include "platform/core/Settings.h"
#include "support/QueueDraining.h"

namespace backend_testing {

using testing_support::drainUntil;
using testing_support::waitUntil;

// Points BACKEND_BASE_URL at `baseUrl` through a settings override file, as a run against the
// devserver does, and puts the previous settings back afterwards.
class BackendSettingsFile {
  public:
    explicit BackendSettingsFile(const std::string& baseUrl) {
        const char* previous = std::getenv("STRATOVANE_SETTINGS");
        if (previous) previous_ = previous;
        hadPrevious_ = previous != nullptr;
        file_ = std::filesystem::temp_directory_path() /
                ("stratovane-backend-settings-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file_) << "{\"BACKEND_BASE_URL\": \"" << baseUrl << "\"}";
        ::setenv("STRATOVANE_SETTINGS", file_.c_str(), 1);
        platform::core::Settings::reload();
    }
    ~BackendSettingsFile() {
        if (hadPrevious_)
            ::setenv("STRATOVANE_SETTINGS", previous_.c_str(), 1);
        else
            ::unsetenv("STRATOVANE_SETTINGS");
        platform::core::Settings::reload();
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    BackendSettingsFile(const BackendSettingsFile&) = delete;
    BackendSettingsFile& operator=(const BackendSettingsFile&) = delete;

  private:
    std::filesystem::path file_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace backend_testing
