#include "platform/sql/Error.h"

#include <sqlite3.h>

namespace platform::sql {

std::string Error::description() const {
    return message + " (code: " + std::to_string(code) + ")";
}

Error detail::lastError(sqlite3* db, int rc) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Error{rc & 0xff, rc, message != nullptr ? message : "unknown error"};
}

}  // namespace platform::sql
