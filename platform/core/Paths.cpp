#include "platform/core/Paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform::core {

namespace {

std::filesystem::path ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return folder;
}

std::mutex gHomeMutex;
std::filesystem::path gHome;  // set by setHome

}  // namespace

void Paths::setHome(std::filesystem::path folder) {
    std::lock_guard lock(gHomeMutex);
    gHome = std::move(folder);
}

std::filesystem::path Paths::home() {
    {
        std::lock_guard lock(gHomeMutex);
        if (!gHome.empty()) return ensure(gHome);
    }
    if (const char* home = std::getenv("STRATOVANE_HOME"); home && *home) return ensure(home);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return ensure(std::filesystem::path(data) / "stratovane");
    const char* user = std::getenv("HOME");
    return ensure(std::filesystem::path(user && *user ? user : "/tmp") / ".local/share/stratovane");
}

std::filesystem::path Paths::documents() {
    return ensure(home() / "Documents");
}

std::filesystem::path Paths::preferences() {
    return ensure(home() / "Preferences");
}

}  // namespace platform::core
