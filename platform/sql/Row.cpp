#include "platform/sql/Row.h"

#include <sqlite3.h>

namespace platform::sql {

namespace {
// SQL names compare without regard to ASCII case, as SQLite compares them.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

const Value* Row::find(std::string_view name) const {
    for (std::size_t i = 0; i < names_->size() && i < values_.size(); ++i) {
        if (sameName((*names_)[i], name)) return &values_[i];
    }
    return nullptr;
}

Error Row::missing(std::string_view name) {
    return Error{SQLITE_MISMATCH, SQLITE_MISMATCH, "no column \"" + std::string(name) + "\" in the row"};
}

}  // namespace platform::sql
