#include "storage/LocalDatabase.h"

#include <string>

#include "platform/core/Paths.h"
#include "storage/Database.h"

std::filesystem::path LocalDatabase::path() {
    std::string documents = platform::core::Paths::documents().string();
    std::string name = Database().localDbName.get();
    return std::filesystem::path(documents + "/" + name);
}

platform::sql::Result<platform::sql::Connection> LocalDatabase::open() {
    return platform::sql::Connection::open(path());
}
