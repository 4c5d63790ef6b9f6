#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/ColumnReads.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Result.h"
#include "platform/sql/Value.h"

struct sqlite3_stmt;

namespace platform::sql {

// The row a select is on while `Connection::each` steps through its result: values are read from
// the statement in place, so nothing of a row is copied unless it is asked for. Columns are
// found among the select's own list (`Select::columns`) by their constants, read with the same
// rules as `Row::get`: a value of another type, or a column the select does not list, is an Error.
//
//   db.each(t::table.select().columns(t::id, t::name).where(t::active == 1), [&](const sql::RowCursor& row) {
//       if (auto id = row.get(t::id)) ids.push_back(*id);
//   });
//
// A cursor lives only for the call of the body that it is handed to.
class RowCursor : public ColumnReads<RowCursor> {
  public:
    RowCursor(sqlite3_stmt* statement, const std::vector<Identifier>& columns)
        : statement_(statement), columns_(columns) {}

    template <typename T>
    Result<T> get(const Column<T>& column) const {
        const int position = positionOf(column.name());
        if (position < 0) return missing(column.name().text());
        if constexpr (std::is_same_v<T, std::int64_t>) {
            if (auto number = integerAt(position)) return *number;  // the usual case, without a Value
        }
        return ColumnType<T>::read(valueAt(statement_, position), column.name().text());
    }

    // Column i of the row a statement is on, as this layer moves values (a text copied out).
    static Value valueAt(sqlite3_stmt* statement, int i);

  private:
    // The column's place in the select's list: the same constant is found by its address, another
    // one of the same name by its text.
    int positionOf(Identifier column) const;
    // The value at `position` when it is a whole number.
    std::optional<std::int64_t> integerAt(int position) const;
    static Error missing(std::string_view name);

    sqlite3_stmt* statement_;
    const std::vector<Identifier>& columns_;
    mutable std::size_t next_ = 0;  // where the next column read is looked for first
};

}  // namespace platform::sql
