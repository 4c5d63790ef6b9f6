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
class Bundle {
public:
    Bundle() = default;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    static Bundle& main();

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
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
};

}  // namespace platform::core
