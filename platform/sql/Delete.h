#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"

namespace platform::sql {

// DELETE FROM, made by `Table::deleteRows()` (every row) or `Table::deleteRows(filter)`.
// `Connection::run` returns the number of rows deleted.
class Delete {
  public:
    std::string sql() const;
    std::vector<Value> values() const;

  private:
    friend class Table;
    Delete(Identifier table, std::optional<Filter> filter) : table_(table), filter_(std::move(filter)) {}

    Identifier table_;
    std::optional<Filter> filter_;
};

}  // namespace platform::sql
