#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"

namespace platform::sql {

// SELECT * FROM, made by `Table::select()` and narrowed by chaining:
//
//   units.select().where(unitId == 2).orderBy(id.desc()).limit(10)
//
// Each call returns a new Select. Without orderBy, rows come in the table's own order (ascending
// id for the app's tables). `Connection::run` returns the rows.
class Select {
  public:
    Select where(const Filter& filter) const;  // several calls are joined with AND
    Select orderBy(Ordering key) const;        // several calls (or keys) sort by each in turn
    Select orderBy(const std::vector<Ordering>& keys) const;
    Select limit(std::int64_t count) const;

    std::string sql() const;
    std::vector<Value> values() const;

  private:
    friend class Table;
    explicit Select(Identifier table) : table_(table) {}

    Identifier table_;
    std::optional<Filter> filter_;
    std::vector<Ordering> order_;
    std::optional<std::int64_t> limit_;
};

}  // namespace platform::sql
