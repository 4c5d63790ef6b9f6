#include "support/TempHome.h"

#include <cstdlib>
#include <random>

#include "platform/core/UserDefaults.h"

namespace testing_support {

TempHome::TempHome() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("stratovane-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    if (const char* old = std::getenv("STRATOVANE_HOME")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("STRATOVANE_HOME", path_.c_str(), 1);
    platform::core::UserDefaults::resetAllForTesting();
}

TempHome::~TempHome() {
    platform::core::UserDefaults::resetAllForTesting();
    if (hadPrevious_)
        setenv("STRATOVANE_HOME", previous_.c_str(), 1);
    else
        unsetenv("STRATOVANE_HOME");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
