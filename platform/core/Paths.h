#pragma once

#include <filesystem>

namespace platform::core {

// Where the app keeps its files. Everything lives under one home folder:
// STRATOVANE_HOME when set (every test sets its own), else
// $XDG_DATA_HOME/stratovane, else ~/.local/share/stratovane.
//
//   <home>/Preferences/<suite>.defaults   user defaults suites
//   <home>/Documents/                     the app's documents (the database)
class Paths {
public:
    static std::filesystem::path home();
    // The folders are created (owner-only) when first asked for.
    static std::filesystem::path documents();
    static std::filesystem::path preferences();
};

}  // namespace platform::core
