#pragma once

#include <vector>

#include "platform/sql/Column.h"
#include "platform/sql/ColumnDefinition.h"
#include "platform/sql/CreateTable.h"
#include "platform/sql/Delete.h"
#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Insert.h"
#include "platform/sql/Select.h"

namespace platform::sql {

// A table named by a compile-time constant, and the statements on it. Nothing runs until the
// statement is handed to `Connection::run`.
//
//   constexpr sql::Table user{"user"};
//   user.create({sql::primaryKey(id), email, active}).ifNotExists()
//   user.insert({id.set(7), email.set("a@b.c"), active.set(1)})
//   user.deleteRows()                 user.deleteRows(id == 7)
//   user.select().where(id == 7)
class Table {
  public:
    constexpr explicit Table(Identifier name) : name_(name) {}

    constexpr Identifier name() const { return name_; }

    // The columns in table order; plain Columns are NOT NULL unless optional (ColumnDefinition.h).
    CreateTable create(std::vector<ColumnDefinition> columns) const { return {name_, std::move(columns)}; }
    Insert insert(std::vector<Assignment> values) const { return {name_, std::move(values)}; }
    Delete deleteRows() const { return {name_, std::nullopt}; }
    Delete deleteRows(const Filter& filter) const { return {name_, filter}; }
    Select select() const { return Select(name_); }

  private:
    Identifier name_;
};

}  // namespace platform::sql
