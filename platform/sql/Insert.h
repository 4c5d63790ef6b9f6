#pragma once

#include <string>
#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Value.h"

namespace platform::sql {

// INSERT INTO, made by `Table::insert({column.set(value), ...})`. Every value is bound. Columns
// left out get NULL, or a new id for the AUTOINCREMENT key. `Connection::run` returns the new
// row's id.
class Insert {
  public:
    const std::string& sql() const { return sql_; }
    const std::vector<Value>& values() const { return values_; }

  private:
    friend class Table;
    Insert(Identifier table, std::vector<Assignment> assignments);

    std::string sql_;
    std::vector<Value> values_;
};

}  // namespace platform::sql
