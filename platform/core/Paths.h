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
    // Puts the home folder at `folder` for this copy of the platform, whatever the environment
    // says (a plug-in is told its host's); an empty path goes back to the environment's.
    static void setHome(std::filesystem::path folder);
    // The folders are created (owner-only) when first asked for.
    static std::filesystem::path documents();
    static std::filesystem::path preferences();
};

}  // namespace platform::core
