#pragma once

#include <functional>
#include <vector>

#include "platform/sql/Identifier.h"
#include "platform/sql/Result.h"
#include "platform/sql/RowCursor.h"
#include "platform/sql/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sql {

// A select that names its columns, prepared once on a connection and run as often as needed with
// new values for its parameters: a look-up repeated for many keys writes and prepares its SQL
// once. The values take the places of those the select was built with (its filter's, then its
// limit), in that order.
//
//   auto byId = db.prepare(t::table.select().columns(t::name).where(t::id == 0));
//   for (std::int64_t id : ids) byId->each({Value{id}}, [&](const sql::RowCursor& row) { ... });
//
// Made by `Connection::prepare`; it must not outlive its connection. Used from the connection's
// thread only.
class PreparedSelect {
  public:
    PreparedSelect(PreparedSelect&& other) noexcept;
    PreparedSelect& operator=(PreparedSelect&& other) noexcept;
    PreparedSelect(const PreparedSelect&) = delete;
    PreparedSelect& operator=(const PreparedSelect&) = delete;
    ~PreparedSelect();

    // Binds `values` and hands each result row to `body`, read in place as `Connection::each`
    // does. The error of a value that cannot be bound or of the statement, when one fails.
    Result<void> each(const std::vector<Value>& values,
                      const std::function<void(const RowCursor& row)>& body);

  private:
    friend class Connection;
    PreparedSelect(sqlite3* db, sqlite3_stmt* statement, std::vector<Identifier> columns)
        : db_(db), statement_(statement), columns_(std::move(columns)) {}

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<Identifier> columns_;
};

}  // namespace platform::sql
