#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::core {

// The app's bundle: its version texts, information entries and resources.
// Resources are looked up in the resource folder: STRATOVANE_RESOURCES when
// set, else the folder installed beside the program, else the source tree's
// resources/ folder (a program run from its build folder).
//
// The platform has a bundle of its own, the same for every program and
// plug-in: the resources of its controls, such as their words in each
// language. Its folder is the one installed beside the program
// (<prefix>/share/stratovane/platform), else the source tree's
// platform/resources/ folder.
class Bundle {
  public:
    Bundle() = default;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    static Bundle& main();
    static Bundle& platform();

    std::string shortVersion() const;  // "1.7.5"
    std::string buildNumber() const;   // "1"
    std::string bundleIdentifier() const;
    // Information entries by the platform's keys: "CFBundleShortVersionString",
    // "CFBundleVersion", "CFBundleIdentifier", "CFBundleDisplayName"; empty
    // optional for anything else.
    std::optional<std::string> infoEntry(std::string_view key) const;

    std::filesystem::path resourceFolder() const;
    // Makes `folder` this bundle's resource folder (a plug-in's main bundle is its own
    // folder, which its host names); an empty path goes back to the rule above.
    void setResourceFolder(std::filesystem::path folder);
    // The file `<folder>/<name>.<ext>` (or `<subfolder>/<name>.<ext>`) when it
    // exists. A name that could leave the resource folder ("..", "/", a NUL)
    // finds nothing.
    std::optional<std::filesystem::path> path(std::string_view name, std::string_view ext,
                                              std::string_view subfolder = {}) const;

  private:
    struct PlatformTag {};
    explicit Bundle(PlatformTag) : isPlatform_(true) {}
    std::filesystem::path defaultFolder() const;

    const bool isPlatform_ = false;
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
};

}  // namespace platform::core
