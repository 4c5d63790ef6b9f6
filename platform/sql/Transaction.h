#pragma once

#include "platform/sql/Result.h"

struct sqlite3;

namespace platform::sql {

class Connection;

// An open transaction (BEGIN IMMEDIATE) on a connection. It is rolled back when destroyed without
// commit() or rollback(). Usually reached through `Connection::transaction(body)`; it can also be
// used on its own:
//
//   auto tx = sql::Transaction::begin(db);
//   if (!tx) return;
//   ... statements on db ...
//   auto committed = tx->commit();
//
// The transaction must not outlive its connection.
class Transaction {
  public:
    static Result<Transaction> begin(Connection& connection);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&& other) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    // Makes every change since begin() permanent and ends the transaction. When COMMIT fails the
    // transaction stays open (and is rolled back at the latest when destroyed).
    Result<void> commit();
    // Undoes every change since begin() and ends the transaction.
    Result<void> rollback();

    bool isOpen() const { return db_ != nullptr; }

  private:
    explicit Transaction(sqlite3* db) : db_(db) {}
    Result<void> end(const char* statement);

    sqlite3* db_ = nullptr;
};

}  // namespace platform::sql
