#include "platform/sql/Insert.h"

namespace platform::sql {

Insert::Insert(Identifier table, const std::vector<Assignment>& assignments) {
    sql_ = "INSERT INTO " + table.quoted();
    if (assignments.empty()) {
        sql_ += " DEFAULT VALUES";
        return;
    }
    std::string names;
    std::string marks;
    values_.reserve(assignments.size());
    for (const Assignment& a : assignments) {
        if (!values_.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += a.column.quoted();
        marks += "?";
        values_.push_back(a.value);
    }
    sql_ += " (" + names + ") VALUES (" + marks + ")";
}

}  // namespace platform::sql
