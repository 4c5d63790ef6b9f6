#include "platform/sql/Statements.h"

#include <sqlite3.h>

#include <string>

namespace platform::sql::detail {

InUse::~InUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (auto* integer = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, index, *integer);
    if (auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_bind_null(statement, index);
}

Result<void> bindAll(sqlite3* db, sqlite3_stmt* statement, const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int rc = bind(statement, static_cast<int>(i) + 1, values[i]);
        if (rc != SQLITE_OK) return lastError(db, rc);
    }
    return {};
}

Result<void> eachRow(sqlite3* db, sqlite3_stmt* statement, const std::vector<Value>& values,
                     const std::vector<Identifier>& columns,
                     const std::function<void(const RowCursor& row)>& body) {
    InUse use{statement};
    if (auto bound = bindAll(db, statement, values); !bound) return bound.error();
    const RowCursor row(statement, columns);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) return lastError(db, rc);
        body(row);
    }
}

}  // namespace platform::sql::detail
