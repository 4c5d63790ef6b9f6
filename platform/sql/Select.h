#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"

namespace platform::sql {

// SELECT * FROM (or the columns named), made by `Table::select()` and narrowed by chaining:
//
//   units.select().where(unitId == 2).orderBy(id.desc()).limit(10)
//   layout.select().where(active == 1).groupBy(idLocation).orderBy(order.asc())
//
// Each call returns a new Select. Without orderBy, rows come in the table's own order (ascending
// id for the app's tables). `Connection::run` returns the rows.
//
// groupBy keeps one row per distinct value of the column; the row's other columns come from one
// of the group's rows, whichever SQLite takes (the statement names no aggregate).
class Select {
  public:
    Select where(const Filter& filter) const;  // several calls are joined with AND
    Select orderBy(Ordering key) const;        // several calls (or keys) sort by each in turn
    Select orderBy(const std::vector<Ordering>& keys) const;
    Select limit(std::int64_t count) const;
    template <typename T>
    Select groupBy(const Column<T>& column) const {
        return groupBy(column.name());
    }
    Select groupBy(Identifier column) const;  // several calls group by each in turn
    // SELECT "a", "b" FROM instead of SELECT *: only these columns, in this order (the columns
    // `Connection::each` reads through its RowCursor).
    template <typename... T>
    Select columns(const Column<T>&... columns) const {
        Select copy = *this;
        (copy.columns_.push_back(columns.name()), ...);
        return copy;
    }
    const std::vector<Identifier>& selectedColumns() const { return columns_; }

    std::string sql() const;
    std::vector<Value> values() const;

  private:
    friend class Table;
    explicit Select(Identifier table) : table_(table) {}

    Identifier table_;
    std::vector<Identifier> columns_;
    std::optional<Filter> filter_;
    std::vector<Identifier> groups_;
    std::vector<Ordering> order_;
    std::optional<std::int64_t> limit_;
};

}  // namespace platform::sql
