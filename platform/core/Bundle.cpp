#include "platform/core/Bundle.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "platform/core/Settings.h"

namespace platform::core {

namespace {

// The folder `name` under <prefix>/share/stratovane of an installed program
// (<prefix>/bin/stratovane), or an empty path when the program is not installed.
std::filesystem::path installedFolder(std::string_view name) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto folder = exe.parent_path().parent_path() / "share" / "stratovane" / std::string(name);
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

// A single path component made of ordinary characters.
bool isPlainComponent(std::string_view text, bool allowEmpty) {
    if (text.empty()) return allowEmpty;
    if (text == "." || text == "..") return false;
    for (char c : text)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

Bundle& Bundle::platform() {
    static Bundle bundle{PlatformTag{}};
    return bundle;
}

std::string Bundle::shortVersion() const {
    return std::string(build::kShortVersion);
}

std::string Bundle::buildNumber() const {
    return Settings::value("BUILD_NUMBER");
}

std::string Bundle::bundleIdentifier() const {
    return Settings::value("BUNDLE_ID");
}

std::optional<std::string> Bundle::infoEntry(std::string_view key) const {
    if (key == "CFBundleShortVersionString") return shortVersion();
    if (key == "CFBundleVersion") return buildNumber();
    if (key == "CFBundleIdentifier") return bundleIdentifier();
    if (key == "CFBundleDisplayName" || key == "CFBundleName") return std::string("Stratovane");
    return std::nullopt;
}

void Bundle::setResourceFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
}

std::filesystem::path Bundle::resourceFolder() const {
    {
        std::lock_guard lock(mutex_);
        if (!folder_.empty()) return folder_;
    }
    return defaultFolder();
}

std::filesystem::path Bundle::defaultFolder() const {
    if (isPlatform_) {
        static const std::filesystem::path installed = installedFolder("platform");
        if (!installed.empty()) return installed;
        return std::filesystem::path(std::string(build::kPlatformResourceDir));
    }
    if (const char* folder = std::getenv("STRATOVANE_RESOURCES"); folder && *folder) return folder;
    // An installed program reads the resources installed beside it
    // (<prefix>/bin/stratovane, <prefix>/share/stratovane/resources).
    static const std::filesystem::path installed = installedFolder("resources");
    if (!installed.empty()) return installed;
    return std::filesystem::path(std::string(build::kResourceDir));
}

std::optional<std::filesystem::path> Bundle::path(std::string_view name, std::string_view ext,
                                                  std::string_view subfolder) const {
    if (!isPlainComponent(name, false) || !isPlainComponent(ext, true)) return std::nullopt;
    std::filesystem::path folder = resourceFolder();
    if (!subfolder.empty()) {
        for (std::string_view rest = subfolder; !rest.empty();) {
            auto slash = rest.find('/');
            if (!isPlainComponent(rest.substr(0, slash), false)) return std::nullopt;
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        folder /= std::string(subfolder);
    }
    std::string file(name);
    if (!ext.empty()) file += "." + std::string(ext);
    auto candidate = folder / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) return std::nullopt;
    return candidate;
}

}  // namespace platform::core
