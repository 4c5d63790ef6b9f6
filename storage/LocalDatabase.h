#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/sql/Connection.h"
#include "platform/sql/Result.h"

// Where the local database lives and how an operation reaches it. Every
// database operation opens its own connection with `open()` (read-write, the
// file created when missing), runs its statements and drops the connection at
// its end; no connection is kept or shared.
class LocalDatabase {
  public:
    // The Documents folder, "/", and the file name of `Database`: a plain text
    // join, not a URL.
    static std::filesystem::path path();
    static platform::sql::Result<platform::sql::Connection> open();
    // How many connections `open` has made in this process (what reads cost, for tests).
    static std::uint64_t opens();
};
