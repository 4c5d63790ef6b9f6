#include "platform/sql/ColumnType.h"

#include <sqlite3.h>

namespace platform::sql::detail {

namespace {
std::string_view typeName(const Value& v) {
    switch (v.index()) {
        case 0:
            return "NULL";
        case 1:
            return "INTEGER";
        case 2:
            return "REAL";
        default:
            return "TEXT";
    }
}
}  // namespace

Error mismatch(std::string_view column, std::string_view expected, const Value& found) {
    std::string message = "column \"" + std::string(column) + "\" holds " + std::string(typeName(found)) +
                          ", expected " + std::string(expected);
    return Error{SQLITE_MISMATCH, SQLITE_MISMATCH, std::move(message)};
}

}  // namespace platform::sql::detail
