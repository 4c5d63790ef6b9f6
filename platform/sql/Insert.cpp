#include "platform/sql/Insert.h"

namespace platform::sql {

Insert::Insert(Identifier table, std::vector<Assignment> assignments) {
    // Built for every row of a rewrite, so appended in place rather than from temporaries.
    sql_.reserve(32 + assignments.size() * 24);
    sql_ += "INSERT INTO ";
    table.appendQuoted(sql_);
    if (assignments.empty()) {
        sql_ += " DEFAULT VALUES";
        return;
    }
    sql_ += " (";
    values_.reserve(assignments.size());
    for (Assignment& a : assignments) {
        if (!values_.empty()) sql_ += ", ";
        a.column.appendQuoted(sql_);
        values_.push_back(std::move(a.value));
    }
    sql_ += ") VALUES (?";
    for (std::size_t i = 1; i < values_.size(); ++i) sql_ += ", ?";
    sql_ += ")";
}

}  // namespace platform::sql
