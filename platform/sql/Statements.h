#pragma once

#include <functional>
#include <vector>

#include "platform/sql/Identifier.h"
#include "platform/sql/Result.h"
#include "platform/sql/RowCursor.h"
#include "platform/sql/Value.h"

struct sqlite3;
struct sqlite3_stmt;

// What Connection and PreparedSelect both do with a prepared statement.
namespace platform::sql::detail {

// A statement in use: reset and unbound again when the use ends, even on failure.
struct InUse {
    sqlite3_stmt* statement;
    ~InUse();
};

// Binds one value by position (from 1). Texts are bound without copying: the value outlives the use.
int bind(sqlite3_stmt* statement, int index, const Value& value);
// Binds every value by position; the error of the first that cannot be bound.
Result<void> bindAll(sqlite3* db, sqlite3_stmt* statement, const std::vector<Value>& values);
// Binds `values`, then steps through the result, handing each row to `body` through a cursor
// over `columns`; the statement is reset at the end.
Result<void> eachRow(sqlite3* db, sqlite3_stmt* statement, const std::vector<Value>& values,
                     const std::vector<Identifier>& columns,
                     const std::function<void(const RowCursor& row)>& body);

}  // namespace platform::sql::detail
