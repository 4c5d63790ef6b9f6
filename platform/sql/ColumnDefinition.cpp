#include "platform/sql/ColumnDefinition.h"

namespace platform::sql {

std::string ColumnDefinition::sql() const {
    std::string text = name_.quoted() + " " + std::string(declared_);
    if (primaryKey_) text += " PRIMARY KEY AUTOINCREMENT";
    if (notNull_) text += " NOT NULL";
    return text;
}

ColumnDefinition primaryKey(const Column<std::int64_t>& column) {
    ColumnDefinition definition(column);
    definition.primaryKey_ = true;
    return definition;
}

}  // namespace platform::sql
