#pragma once

#include <string>

struct sqlite3;

namespace platform::sql {

// What went wrong in a database call. `message` is SQLite's own text (sqlite3_errmsg) for
// failures of the library, or this layer's text for a typed read that does not fit.
struct Error {
    int code = 0;          // SQLite primary result code: SQLITE_CONSTRAINT, SQLITE_NOTADB, SQLITE_MISMATCH...
    int extendedCode = 0;  // SQLite extended result code (SQLITE_CONSTRAINT_PRIMARYKEY...), else `code`
    std::string message;

    // One line for the console: "<message> (code: <code>)",
    // e.g. "UNIQUE constraint failed: user.id (code: 19)".
    std::string description() const;
};

namespace detail {
// The connection's last error for the result code `rc` (SQLite's generic text when `db` is null).
Error lastError(sqlite3* db, int rc);
}  // namespace detail

}  // namespace platform::sql
