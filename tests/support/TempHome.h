#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh STRATOVANE_HOME for one test: a temporary folder that is removed
// afterwards. User defaults suites are forgotten on both ends, so each test
// reads its own files.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace testing_support
