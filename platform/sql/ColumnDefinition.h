#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sql/Column.h"

namespace platform::sql {

// One column of a create statement. A Column converts to its plain definition: its declared type,
// "NOT NULL" unless the column is optional; no default, no check, not unique. `primaryKey(id)`
// declares the integer key: "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL".
class ColumnDefinition {
  public:
    template <typename T>
    ColumnDefinition(const Column<T>& column)
        : name_(column.name()), declared_(ColumnType<T>::declared), notNull_(!ColumnType<T>::nullable) {}

    std::string sql() const;

  private:
    friend ColumnDefinition primaryKey(const Column<std::int64_t>& column);

    Identifier name_;
    std::string_view declared_;
    bool notNull_;
    bool primaryKey_ = false;
};

// The table's integer key with SQLite's AUTOINCREMENT rule (ids are never reused).
ColumnDefinition primaryKey(const Column<std::int64_t>& column);

}  // namespace platform::sql
