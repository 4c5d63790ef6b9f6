#pragma once

#include <string>
#include <vector>

#include "platform/sql/ColumnDefinition.h"
#include "platform/sql/Identifier.h"

namespace platform::sql {

// CREATE TABLE, made by `Table::create`. Run it with `Connection::run`.
class CreateTable {
  public:
    // Adds IF NOT EXISTS: running it on a file that already holds the table changes nothing
    // (an existing table is never altered, even when its columns differ).
    CreateTable ifNotExists() const;

    std::string sql() const;

  private:
    friend class Table;
    CreateTable(Identifier table, std::vector<ColumnDefinition> columns)
        : table_(table), columns_(std::move(columns)) {}

    Identifier table_;
    std::vector<ColumnDefinition> columns_;
    bool ifNotExists_ = false;
};

}  // namespace platform::sql
