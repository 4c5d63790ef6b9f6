#include "platform/sql/RowCursor.h"

#include <sqlite3.h>

#include <string>

namespace platform::sql {

int RowCursor::positionOf(Identifier column) const {
    const std::string_view name = column.text();
    // Columns are mostly read in the order the select lists them: the one after the last is tried first.
    if (next_ < columns_.size() && columns_[next_].text().data() == name.data())
        return static_cast<int>(next_++);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].text().data() == name.data()) {
            next_ = i + 1;
            return static_cast<int>(i);
        }
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column) return static_cast<int>(i);
    return -1;
}

std::optional<std::int64_t> RowCursor::integerAt(int position) const {
    // The column's value object once, then its type and number from it: each sqlite3_column_* call
    // would look the column up again. The connection is used from one thread at a time, which is
    // what reading an unprotected value asks.
    sqlite3_value* value = sqlite3_column_value(statement_, position);
    if (value == nullptr || sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
    return static_cast<std::int64_t>(sqlite3_value_int64(value));
}

Value RowCursor::valueAt(sqlite3_stmt* statement, int i) {
    switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
            return Value{};
        case SQLITE_INTEGER:
            return Value{static_cast<std::int64_t>(sqlite3_column_int64(statement, i))};
        case SQLITE_FLOAT:
            return Value{sqlite3_column_double(statement, i)};
        default: {  // TEXT (and BLOB, which the app never stores) as its bytes
            const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, i));
            const int size = sqlite3_column_bytes(statement, i);
            return Value{text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string()};
        }
    }
}

Error RowCursor::missing(std::string_view name) {
    return Error{SQLITE_MISMATCH, SQLITE_MISMATCH,
                 "no column \"" + std::string(name) + "\" in the selection"};
}

}  // namespace platform::sql
