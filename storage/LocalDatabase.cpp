#include "storage/LocalDatabase.h"

#include <atomic>
#include <string>

#include "platform/core/Paths.h"
#include "storage/Database.h"

std::filesystem::path LocalDatabase::path() {
    std::string documents = platform::core::Paths::documents().string();
    std::string name = Database().localDbName.get();
    return std::filesystem::path(documents + "/" + name);
}

namespace {
std::atomic<std::uint64_t> opened{0};
}

platform::sql::Result<platform::sql::Connection> LocalDatabase::open() {
    ++opened;
    return platform::sql::Connection::open(path());
}

std::uint64_t LocalDatabase::opens() {
    return opened;
}
