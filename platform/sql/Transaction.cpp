#include "platform/sql/Transaction.h"

#include <sqlite3.h>

#include <utility>

#include "platform/sql/Connection.h"

namespace platform::sql {

Result<Transaction> Transaction::begin(Connection& connection) {
    sqlite3* db = connection.handle();
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return detail::lastError(db, rc);
    return Transaction(db);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        if (isOpen()) (void)rollback();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Transaction::~Transaction() {
    if (isOpen()) (void)rollback();
}

Result<void> Transaction::commit() {
    return end("COMMIT");
}

Result<void> Transaction::rollback() {
    // Some failures (a full disk, an I/O error) make SQLite roll back by itself; then there is
    // nothing left to undo.
    if (db_ != nullptr && sqlite3_get_autocommit(db_) != 0) {
        db_ = nullptr;
        return {};
    }
    return end("ROLLBACK");
}

Result<void> Transaction::end(const char* statement) {
    if (db_ == nullptr) return Error{SQLITE_MISUSE, SQLITE_MISUSE, "the transaction has already ended"};
    int rc = sqlite3_exec(db_, statement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Error error = detail::lastError(db_, rc);
        if (sqlite3_get_autocommit(db_) != 0) db_ = nullptr;  // nothing is open any more
        return error;
    }
    db_ = nullptr;
    return {};
}

}  // namespace platform::sql
