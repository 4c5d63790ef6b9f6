#include "platform/sql/PreparedSelect.h"

#include <sqlite3.h>

#include <utility>

#include "platform/sql/Statements.h"

namespace platform::sql {

PreparedSelect::PreparedSelect(PreparedSelect&& other) noexcept
    : db_(other.db_),
      statement_(std::exchange(other.statement_, nullptr)),
      columns_(std::move(other.columns_)) {}

PreparedSelect& PreparedSelect::operator=(PreparedSelect&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = std::exchange(other.statement_, nullptr);
        columns_ = std::move(other.columns_);
    }
    return *this;
}

PreparedSelect::~PreparedSelect() {
    sqlite3_finalize(statement_);
}

Result<void> PreparedSelect::each(const std::vector<Value>& values,
                                  const std::function<void(const RowCursor& row)>& body) {
    return detail::eachRow(db_, statement_, values, columns_, body);
}

}  // namespace platform::sql
