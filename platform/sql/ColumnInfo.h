#pragma once

#include <optional>
#include <string>

namespace platform::sql {

// One column of a table as the file declares it (PRAGMA table_info), for schema checks:
// `Connection::tableInfo(table)`.
struct ColumnInfo {
    std::string name;
    std::string type;  // declared type: "INTEGER", "TEXT", "REAL"
    bool notNull = false;
    int primaryKey = 0;  // 0 when not part of the key, else its position in the key (from 1)
    std::optional<std::string> defaultValue;  // the default's SQL text, when it has one

    friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};

}  // namespace platform::sql
